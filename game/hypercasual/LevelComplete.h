#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace Vornik::HyperCasual {

// A banner for a completed level that pops in over a glow which grows and fades.
class LevelComplete : public engine::Behaviour {
public:
    bool autoUpdate = true;
    bool animationEnabled = true;
    float mainScaleSpeed = 16.0f;
    float backScaleSpeed = 12.0f;
    float backMaxScale = 1.2f;
    float backAlphaDecaySpeed = 4.0f;
    engine::Ref<engine::ui::Image> back;
    engine::Ref<engine::ui::Image> main;

    void Fields(engine::FieldVisitor& v) override;

    void Show();
    void Hide();
    void SetEnableAnimation(bool enabled) { animationEnabled = enabled; }
    // Each value approaches its target exponentially, whatever the frame rate.
    void ManualUpdate(float deltaTime);

protected:
    void Start() override;
    void Update() override;
};

} // namespace Vornik::HyperCasual
