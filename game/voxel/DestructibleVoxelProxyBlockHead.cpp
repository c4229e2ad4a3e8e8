/*
 * Adds a camera-facing turn, a damage flash and a choice of face to the basic block. Initialize
 * records the rest rotation that ManualFixedUpdate later blends from. Flash updates collect
 * materials from the active renderers on first use, and Break clears the flash on them and stops
 * the turn. InitializeFacial settles which face is shown, independently of the other steps.
 */
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/fighters/FacialExpressionController.h"
#include "game/fighters/FacialExpressionControllerMesh.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/DestructibleVoxelRagdollPartsView.h"

namespace Game {

void DestructibleVoxelProxyBlockHead::Initialize(bool receiveDamageShockViewEnabled,
                                                 bool headFlyToCameraWhenBrokenEnabled)
{
    // The rest rotation must be taken before the first ManualFixedUpdate, which overwrites the
    // transform's rotation. Taken later, it would already include part of the turn.
    _initialLocalRotation = GetTransform()->LocalRotation();
    DestructibleVoxelProxyBlock::Initialize(receiveDamageShockViewEnabled);
    SetFlyToCameraWhenBrokenEnabled(headFlyToCameraWhenBrokenEnabled);
}

void DestructibleVoxelProxyBlockHead::Break(const DamageData* damageData, engine::Transform* newParent)
{
    // The base Break makes the same check but returns nothing, so without this one a second call
    // would still clear the flash and log again.
    if (IsBroken()) {
        return;
    }
    DestructibleVoxelProxyBlock::Break(damageData, newParent);
    // Goes straight to the materials, because the block now counts as broken and
    // UpdateReceiveDamageShockView would return early. A rate of 0 ends a flash that would
    // otherwise stay frozen on the loose head.
    for (const std::shared_ptr<engine::Material>& material : _materialInstances) {
        DestructibleVoxelRagdollPartsView::UpdateReceiveDamageShockView(*material, engine::Color(0, 0, 0, 1), 0.0f);
    }
    Utilities::LoggerProxy::Log("[DestructibleVoxelProxyBlockHead.Break] damage data: " +
                                (damageData != nullptr ? std::to_string(damageData->Damage) : std::string("none")));
    // ManualFixedUpdate sets the rotation directly, so leaving the turn on would override the
    // tumbling of the freed body.
    SetEnabledLookAtCamera(false);
}

void DestructibleVoxelProxyBlockHead::UpdateReceiveDamageShockView(const engine::Color& color, float rate)
{
    // Runs before the checks, so the materials are collected even on calls that then show no
    // flash.
    TryCacheMaterialInstance();
    if (IsBroken() || !ReceiveDamageShockViewEnabled()) {
        return;
    }
    for (const std::shared_ptr<engine::Material>& material : _materialInstances) {
        DestructibleVoxelRagdollPartsView::UpdateReceiveDamageShockView(*material, color, rate);
    }
}

void DestructibleVoxelProxyBlockHead::TryCacheMaterialInstance()
{
    // An empty cache is tried again on each call. Once it holds at least one material it is final,
    // so a renderer enabled afterwards never flashes.
    if (!_materialInstances.empty()) {
        return;
    }
    for (const engine::Ref<engine::MeshRenderer>& each : _meshRenderers) {
        engine::MeshRenderer* renderer = each.Get();
        if (renderer == nullptr || !renderer->Enabled() || !renderer->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        for (std::shared_ptr<engine::Material>& material : renderer->GetMaterials()) {
            if (material) {
                _materialInstances.push_back(std::move(material));
            }
        }
    }
}

// The blend starts from the rest pose every step, so the head holds a fixed partial turn
// toward the camera instead of converging on it.
void DestructibleVoxelProxyBlockHead::ManualFixedUpdate()
{
    const engine::Camera* camera = engine::Camera::main();
    if (!_enabledLookAtCamera || camera == nullptr) {
        return;
    }
    engine::Transform* transform = GetTransform();
    const engine::Transform* parent = transform->Parent();
    // The rest pose follows the parent's current rotation, so the head moves with the body and
    // turns from there. Without a parent the local rotation is already the world rotation.
    const engine::Quaternion rest =
        (parent != nullptr ? parent->Rotation() : engine::Quaternion::identity) * _initialLocalRotation;
    const engine::Vector3 toCamera = (camera->GetTransform()->Position() - transform->Position()).Normalized();
    const engine::Quaternion look = engine::Quaternion::LookRotation(toCamera);
    // The rate is the share of the angle covered: at 0.1, a camera 40 degrees away from the rest
    // pose turns the head by 4 degrees.
    transform->SetRotation(engine::Quaternion::Slerp(rest, look, _lookAtCameraRate));
}

FacialExpressionControllerBase* DestructibleVoxelProxyBlockHead::InitializeFacial(FacialMode facialMode,
                                                                                   bool changeFacialEnabled)
{
    _facialMode = facialMode;
    // The other face is already hidden when this returns, so the two are not left showing
    // together. Null means there is no face to show or initialize.
    FacialExpressionControllerBase* chosen = ChooseFacialController();
    if (chosen != nullptr) {
        chosen->Show();
        chosen->Initialize(changeFacialEnabled);
    }
    return chosen;
}

FacialExpressionControllerBase* DestructibleVoxelProxyBlockHead::ChooseFacialController()
{
    FacialExpressionController* plane = _planeFacialExpressionController.Get();
    FacialExpressionControllerMesh* mesh = _meshFacialExpressionController.Get();
    const auto hide = [](FacialExpressionControllerBase* face) {
        if (face != nullptr) {
            face->Hide();
        }
    };
    switch (_facialMode) {
    case FacialMode::None:
        hide(plane);
        hide(mesh);
        return nullptr;
    // There is no fallback here: without a plane face the result is null, and the mesh face has
    // been hidden all the same.
    case FacialMode::Plane:
        hide(mesh);
        return plane;
    case FacialMode::Default:
        // Default prefers the mesh face and falls back to the plane, which may itself be null.
        if (mesh != nullptr) {
            hide(plane);
            return mesh;
        }
        return plane;
    }
    // Reached just by a value outside the enum, in which case neither face is changed.
    return nullptr;
}

void DestructibleVoxelProxyBlockHead::Fields(engine::FieldVisitor& v)
{
    // The base fields go first; without this call the head's body, collider and force ranges would
    // not be visited.
    DestructibleVoxelProxyBlock::Fields(v);
    v.Field("_meshRenderers", _meshRenderers);
    v.Field("_lookAtCameraRate", _lookAtCameraRate);
    v.Field("_enabledLookAtCamera", _enabledLookAtCamera);
    v.Field("_planeFacialExpressionController", _planeFacialExpressionController);
    v.Field("_meshFacialExpressionController", _meshFacialExpressionController);
    v.Field("_facialMode", _facialMode);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelProxyBlockHead);
