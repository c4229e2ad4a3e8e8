#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
class Shader;
} // namespace engine

namespace BlurredSceneEffect {

// Renders a scene camera's view once into a texture and blurs it with a separable 25-tap
// Gaussian into BlurRenderTexture, the backdrop of modal windows. The blurred texture is one
// object for the component's life, so whoever was handed it shows the latest capture.
class BlurredSceneRenderer : public engine::Behaviour {
public:
    static constexpr int BLUR_NUM = 25;

    // Once, before any capture: the material, the three textures (sized from the screen now)
    // and the weights. Without a capture camera or a blur shader it logs which is missing;
    // the textures are still made, and captures then end at once.
    void Initialize();
    // Draws sceneCamera's view through the capture camera in this frame and blurs it in the
    // next. Before Initialize it is a programming error.
    engine::Routine CoCapture(engine::Camera* sceneCamera);

    const std::shared_ptr<engine::RenderTexture>& BlurRenderTexture() const { return _blurRenderTexture; }
    const std::shared_ptr<engine::RenderTexture>& CaptureRenderTexture() const { return _captureRenderTexture; }
    const std::shared_ptr<engine::Material>& BlurMaterial() const { return _blurMaterial; }
    const std::vector<float>& BlurWeights() const { return _blurWeights; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool CanCapture() const;
    std::shared_ptr<engine::RenderTexture> CreateBlurRenderTexture(const char* name) const;
    engine::Routine CoCaptureAndBlur(engine::Ref<engine::Camera> sceneCamera);
    void CopyView(const engine::Camera& sceneCamera);
    void Blur();

    engine::Ref<engine::Camera> _captureCamera;
    engine::Vector2 _captureRenderTextureScale{0.5f, 0.5f};
    std::shared_ptr<engine::Shader> _blurShader;
    engine::Vector2 _blurRenderTextureScale{1.0f, 1.0f};
    float _blurSigma = 1.0f;
    std::shared_ptr<engine::RenderTexture> _captureRenderTexture;
    std::shared_ptr<engine::RenderTexture> _tmpBlurRenderTexture;
    std::shared_ptr<engine::RenderTexture> _blurRenderTexture;
    std::shared_ptr<engine::Material> _blurMaterial;
    std::vector<float> _blurWeights;
};

} // namespace BlurredSceneEffect
