#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/PostRenderListener.h"

namespace engine {
class Camera;
class RenderTexture;
class Texture;
struct Matrix4x4;
} // namespace engine

namespace PlayableUtilities {
class DoubleBuffer;
}

namespace Utilities {

// Drives the camera on its own object that renders the shadow casters into a texture, and
// publishes to every shader the texture, the camera's view-projection and the shadow
// settings. With double buffering receivers read the texture rendered last while the camera
// writes the other.
class ShadowCaster : public engine::Behaviour, public engine::PostRenderListener {
public:
    // Receivers and the playable runtime share this flag.
    static constexpr const char* PlayableRuntimeProperty = "_PlayableRuntime";

    engine::Camera* Camera() const { return _shadowCasterCamera.Get(); }
    // Degrees, in the engine's Euler order.
    void SetRotation(const engine::Vector3& rotation);
    void SetShadowAmount(float shadowAmount);

    // The four columns as "_ShadowCasterMatrixViewProjection_0" ... "_3".
    static void PublishViewProjection(const engine::Matrix4x4& viewProjection);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnPostRender() override;

private:
    std::shared_ptr<engine::RenderTexture> WriteTarget() const;
    void PublishTexture();

    engine::Ref<engine::Camera> _shadowCasterCamera;
    std::shared_ptr<engine::RenderTexture> _shadowRenderTexture;
    engine::Ref<PlayableUtilities::DoubleBuffer> _doubleBuffer;
    bool _enabledDoubleBuffer = false;
    engine::Color _shadowColor;
    float _shadowAmount = 0.0f;
    float _shadowAreaFade = 0.05f;
    std::shared_ptr<engine::Texture> _uvTexture;
    bool _isDebug = false;
};

} // namespace Utilities
