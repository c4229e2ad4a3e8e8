#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/particles/EmitParams.h"

namespace engine {
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
class Texture;
class Transform;
} // namespace engine

namespace Utilities {

// The component every effect template carries: restart-and-play, play at a point pulled
// toward the camera, chasing a moving object, destruction when done, a start colour and
// values on a private material. Without a particle system on its object it logs an error
// once and does nothing.
class ParticleController : public engine::Behaviour {
public:
    engine::Event<> OnUpdatePlaying;

    bool IsValid() const { return _particleSystem.IsAlive(); }
    bool IsPlaying() const;

    // Rewinds the system and its children to time 0, then plays.
    virtual void Play();
    virtual void Play(const engine::Vector3& position);
    virtual void Emit(const engine::EmitParams& emitParams, int emitCount);
    virtual void Stop();
    virtual void SetStartColor(const engine::Color& color);

    engine::Vector3 GetEmitPosition(const engine::Vector3& position) const;
    void SetAutoDestroyOnStop();
    // Null ends the chase.
    void SetChaseTargetTransform(engine::Transform* target);

    void SetPosition(const engine::Vector3& p);
    void OffsetPosition(const engine::Vector3& p);
    void OffsetLocalPosition(const engine::Vector3& p);
    // Needs a main camera; nothing without one.
    void OffsetToCameraRate(float rate);
    void SetScale(float scale);

    void SetFloat(std::string_view name, float f);
    void SetVector(std::string_view name, const engine::Vector2& v);
    void SetTexture(std::string_view name, std::shared_ptr<engine::Texture> texture);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // The renderer's own copy of its shared material, made once; null without either.
    engine::Material* PrivateMaterial();

    bool _autoOffsetToCameraEnabled = false;
    float _offsetToCameraRate = 0.1f;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::Transform> _chaseTargetOffsetToCameraRate;
    std::shared_ptr<engine::Material> _material;
    engine::Ref<engine::ParticleSystemRenderer> _particleSystemRenderer;
    engine::Ref<engine::Transform> _chaseTargetTransform;
};

} // namespace Utilities
