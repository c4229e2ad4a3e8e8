/*
 * Drives one particle system found on its own object at Awake; calls that need the system do
 * nothing when it is gone. Update follows the chase target and then raises the playing event, so
 * listeners see the new position. While a target is alive, its position replaces whatever the
 * position setters or Play wrote before that Update. Material setters go through a private copy
 * that the first of them creates.
 */
#include "game/behaviours/ParticleController.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/utilities/TransformUtilities.h"

namespace Utilities {

namespace {

// Moves along the straight line to the camera by a clamped share of the distance: from z 0 toward
// a camera at z -10, a rate of 0.1 gives z -1. Without a main camera the position comes back
// unchanged.
engine::Vector3 TowardMainCamera(const engine::Vector3& position, float rate)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return position;
    }
    return position + (camera->GetTransform()->Position() - position) * std::clamp(rate, 0.0f, 1.0f);
}

} // namespace

void ParticleController::Awake()
{
    _particleSystem = GetComponent<engine::ParticleSystem>();
    if (!IsValid()) {
        engine::Log::Error("[ParticleController] " + GetGameObject()->Name() +
                           ": _particleSystem: no particle system on the object");
    }
}

void ParticleController::Update()
{
    // Set but no longer alive means the target was destroyed; the reference is dropped and the
    // effect stays where it last was.
    if (_chaseTargetTransform.IsSet() && !_chaseTargetTransform.IsAlive()) {
        _chaseTargetTransform = {};
    }
    if (_chaseTargetTransform.IsAlive()) {
        GetTransform()->SetPosition(_chaseTargetTransform->Position());
    }
    if (IsPlaying()) {
        OnUpdatePlaying.Raise();
    }
}

bool ParticleController::IsPlaying() const { return IsValid() && _particleSystem->isPlaying(); }

void ParticleController::Play()
{
    if (!IsValid()) {
        return;
    }
    _particleSystem->Simulate(0.0f, true, true);
    _particleSystem->Play();
}

void ParticleController::Play(const engine::Vector3& position)
{
    // The object is placed before playback starts, so the effect begins at the new point. The Play
    // call below is virtual, so an override in a derived class takes part here too.
    GetTransform()->SetPosition(GetEmitPosition(position));
    Play();
}

void ParticleController::Emit(const engine::EmitParams& emitParams, int emitCount)
{
    if (IsValid()) {
        _particleSystem->Emit(emitParams, emitCount);
    }
}

void ParticleController::Stop()
{
    if (IsValid()) {
        _particleSystem->Stop();
    }
}

void ParticleController::SetStartColor(const engine::Color& color)
{
    if (IsValid()) {
        _particleSystem->main.startColor = color;
    }
}

// Emit does not apply this pull, so a caller that wants it must pass its position through here
// first.
engine::Vector3 ParticleController::GetEmitPosition(const engine::Vector3& position) const
{
    return _autoOffsetToCameraEnabled ? TowardMainCamera(position, _offsetToCameraRate) : position;
}

// Nothing in this class sets the action back, so it does not suit a copy meant for reuse, such as
// one from a pool.
void ParticleController::SetAutoDestroyOnStop()
{
    if (IsValid()) {
        _particleSystem->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    }
}

void ParticleController::SetChaseTargetTransform(engine::Transform* target) { _chaseTargetTransform = target; }

void ParticleController::SetPosition(const engine::Vector3& p) { GetTransform()->SetPosition(p); }

void ParticleController::OffsetPosition(const engine::Vector3& p)
{
    GetTransform()->SetPosition(GetTransform()->Position() + p);
}

void ParticleController::OffsetLocalPosition(const engine::Vector3& p)
{
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + p);
}

// Starts from the current position, so repeated calls add up: two at 0.1 leave 0.81 of the
// original distance.
void ParticleController::OffsetToCameraRate(float rate)
{
    GetTransform()->SetPosition(TowardMainCamera(GetTransform()->Position(), rate));
}

void ParticleController::SetScale(float scale)
{
    TransformUtilities::SetLossyScale(GetTransform(), engine::Vector3(scale, scale, scale));
}

void ParticleController::SetFloat(std::string_view name, float f)
{
    if (engine::Material* material = PrivateMaterial()) {
        material->SetFloat(name, f);
    }
}

void ParticleController::SetVector(std::string_view name, const engine::Vector2& v)
{
    if (engine::Material* material = PrivateMaterial()) {
        // The two unused components are sent as zero.
        material->SetVector(name, engine::Vector4(v.x, v.y, 0.0f, 0.0f));
    }
}

void ParticleController::SetTexture(std::string_view name, std::shared_ptr<engine::Texture> texture)
{
    if (engine::Material* material = PrivateMaterial()) {
        material->SetTexture(name, std::move(texture));
    }
}

// Copying keeps one effect's values from showing on others that use the same shared material. If
// the renderer or its material is absent, nothing is stored, and the next setter tries again.
engine::Material* ParticleController::PrivateMaterial()
{
    if (_material == nullptr && IsValid()) {
        _particleSystemRenderer = _particleSystem->GetComponent<engine::ParticleSystemRenderer>();
        if (_particleSystemRenderer.IsAlive() && _particleSystemRenderer->SharedMaterial() != nullptr) {
            _material = std::make_shared<engine::Material>(*_particleSystemRenderer->SharedMaterial());
            _particleSystemRenderer->SetMaterial(_material);
        }
    }
    return _material.get();
}

void ParticleController::Fields(engine::FieldVisitor& v)
{
    v.Field("_autoOffsetToCameraEnabled", _autoOffsetToCameraEnabled);
    v.Field("_offsetToCameraRate", _offsetToCameraRate);
    v.Field("_particleSystems", _particleSystems);
    // Awake overwrites this reference with the system on its own object, whatever was loaded here.
    v.Field("_particleSystem", _particleSystem);
    v.Field("_chaseTargetOffsetToCameraRate", _chaseTargetOffsetToCameraRate);
    v.Field("_particleSystemRenderer", _particleSystemRenderer);
    v.Field("_chaseTargetTransform", _chaseTargetTransform);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ParticleController);
