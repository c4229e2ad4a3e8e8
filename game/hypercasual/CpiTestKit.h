#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/hypercasual/AttributionWrapper.h"

namespace Vornik::HyperCasual {

// Owns one attribution wrapper, starts it on first use, and sends an engagement event every
// engagementEventInterval seconds of play: frames count at most 0.05 s each, so pauses and
// full-screen advertisements do not count as play.
class CpiTestKit : public engine::Behaviour {
public:
    float engagementEventInterval = 30.0f;
    engine::Ref<AttributionWrapper> attributionWrapper;

    void Fields(engine::FieldVisitor& v) override;

    void EnsureStarted();
    AttributionWrapper* GetAttributionWrapper();
    void OnLevelStart();
    void OnLevelEnd(bool justLooped);
    // The frame step; a second call in the same engine frame does nothing.
    void ManualUpdate();

    static constexpr float kMaxCountedFrameTime = 0.05f;

protected:
    void Update() override { ManualUpdate(); }

private:
    bool started = false;
    // Double: a float sum of 600 steps of 0.05 falls short of 30 and would send a frame late.
    double time = 0.0;
    std::int32_t lastUpdateFrame = std::numeric_limits<std::int32_t>::min();
};

} // namespace Vornik::HyperCasual
