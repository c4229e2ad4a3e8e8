#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Vornik::HyperCasual {

class DebugText;
class SystemService;

// The frame-rate overlay: a smoothed average rate, a rate that long frames pull down hard
// (the mean of frame times raised to spikePower), the screen, render density, interstitial
// timer and render quality, rewritten every frame while shown.
class FpsView : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Vornik/Prefabs/FpsView";

    engine::Ref<DebugText> text;
    float spikePower = 8.0f;
    float interpolation = 0.05f;

    void Fields(engine::FieldVisitor& v) override;

    bool Visible() const;
    void Show(SystemService& hub);
    void Hide();

    float FrameTime() const { return frameTime; }
    float FrameTimePowered() const { return frameTimePowered; }

protected:
    void Update() override;

private:
    void UpdateText() const;

    engine::Ref<SystemService> systemService;
    float frameTime = 0.0f;
    float frameTimePowered = 0.0f;
};

} // namespace Vornik::HyperCasual
