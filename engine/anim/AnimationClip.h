#pragma once

#include <vector>

#include "engine/anim/AnimationClipCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/DataAsset.h"

namespace engine {

// Keyframed curves on bone paths and float fields, with a length in seconds, whether it loops,
// and events at times. A data asset:
//   {"type": "engine::AnimationClip", "length": 1, "loop": true,
//    "curves": [{"path": "Hips", "property": "localRotation.x", "curve": {...}}],
//    "events": [{"time": 0.5, "functionName": "OnFootstep", "stringParameter": "left"}]}
class AnimationClip : public DataAsset {
public:
    // Seconds; a negative length in a file counts as 0.
    float Length() const;
    bool Loop() const { return loop_; }
    const std::vector<AnimationClipCurve>& Curves() const { return curves_; }
    // In the file's order.
    const std::vector<AnimationEvent>& Events() const { return events_; }

    void Fields(FieldVisitor& v) override;

private:
    float length_ = 1.0f;
    bool loop_ = false;
    std::vector<AnimationClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

} // namespace engine
