/*
 * Declares the head variant of the block, which the owner drives through separate calls for
 * physics steps, flashes and the face. Break and the flash are overrides and so work through a
 * base pointer, while the turn and the face need the head type itself. The materials and the rest
 * rotation are gathered at run time and are not among the visited fields.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/voxel/DestructibleVoxelProxyBlock.h"

namespace Game {

class FacialExpressionController;
class FacialExpressionControllerBase;
class FacialExpressionControllerMesh;

// A fighter's head: a proxy block that turns a little toward the camera, carries the face
// and glows with the body's damage flash.
class DestructibleVoxelProxyBlockHead : public DestructibleVoxelProxyBlock {
public:
    enum class FacialMode { Default = 0, Plane = 1, None = 2 };

    using DestructibleVoxelProxyBlock::Initialize;
    // Declaring this overload would hide the base versions, hence the using line above. Those
    // versions do not record the rest rotation that the camera turn starts from, so a head that
    // turns needs this one.
    void Initialize(bool receiveDamageShockViewEnabled, bool headFlyToCameraWhenBrokenEnabled);
    void Break(const DamageData* damageData, engine::Transform* newParent) override;
    void UpdateReceiveDamageShockView(const engine::Color& color, float rate) override;

    void SetEnabledLookAtCamera(bool enabled) { _enabledLookAtCamera = enabled; }
    // Per physics step.
    void ManualFixedUpdate();
    void ManualUpdate() {}

    // Shows the face the mode asks for and hides the other; none for None.
    FacialExpressionControllerBase* InitializeFacial(FacialMode facialMode, bool changeFacialEnabled);

    void Fields(engine::FieldVisitor& v) override;

private:
    void TryCacheMaterialInstance();
    FacialExpressionControllerBase* ChooseFacialController();

    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    // A share from 0, which keeps the rest pose, to 1, which faces the camera fully.
    float _lookAtCameraRate = 0.1f;
    bool _enabledLookAtCamera = true;
    engine::Ref<FacialExpressionController> _planeFacialExpressionController;
    engine::Ref<FacialExpressionControllerMesh> _meshFacialExpressionController;
    FacialMode _facialMode = FacialMode::Default;
    engine::Quaternion _initialLocalRotation;
    // Filled on the first flash update that finds an active renderer. Until then it is empty, and
    // Break has nothing to clear.
    std::vector<std::shared_ptr<engine::Material>> _materialInstances;
};

} // namespace Game

// Gives each mode its text name. A mode added to the enum needs an entry here as well, since
// nothing in the table ties the two together.
template <>
struct engine::EnumNames<Game::DestructibleVoxelProxyBlockHead::FacialMode> {
    static constexpr engine::EnumName<Game::DestructibleVoxelProxyBlockHead::FacialMode> table[] = {
        {Game::DestructibleVoxelProxyBlockHead::FacialMode::Default, "Default"},
        {Game::DestructibleVoxelProxyBlockHead::FacialMode::Plane, "Plane"},
        {Game::DestructibleVoxelProxyBlockHead::FacialMode::None, "None"},
    };
};
