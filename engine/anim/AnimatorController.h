#pragma once

#include <vector>

#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/core/DataAsset.h"

namespace engine {

// Parameters and layers of state machines, shared by the animators that play it. A data asset:
//   {"type": "engine::AnimatorController",
//    "parameters": [{"name": "Run", "type": "Bool"}],
//    "layers": [{"name": "Base", "ikPass": true, "states": [
//        {"name": "Idle", "clip": {"asset": "Animations/Idle"}, "loop": true,
//         "transitions": [{"destination": "Run", "duration": 0.25,
//                          "conditions": [{"mode": "If", "parameter": "Run"}]}]},
//        {"name": "Run", "clip": {"asset": "Animations/Run"}, "behaviours": ["Game::Footsteps"]}]}]}
class AnimatorController : public DataAsset {
public:
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }

    void Fields(FieldVisitor& v) override;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

} // namespace engine
