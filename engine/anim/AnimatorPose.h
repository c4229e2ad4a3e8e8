#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/CurveChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"

namespace engine {

class AnimationClip;
class Transform;

// What an animator's clips drive below its object, and the blending of the layers' samples into
// it. Each target (a transform's position, rotation or scale, or a component's float field) is
// bound on first use and keeps the value it had then as its default: a state whose clip does
// not animate a target that another blended clip does contributes that default. Each layer
// overrides the ones below by its weight; targets no layer animates are left alone.
class AnimatorPose {
public:
    explicit AnimatorPose(Transform& root) : root_(&root) {}

    void Begin();
    void AddLayer(const std::vector<AnimatorLayerPlayer::ClipSample>& samples, float weight);
    // Writes the blended values to the targets still alive.
    void Apply();

private:
    using Kind = CurveChannel::Kind;

    struct Target {
        Kind kind;
        Ref<Transform> transform;
        Ref<Component> owner;
        float* field = nullptr;
        Vector4 defaultValue;
    };
    // The curves of one clip by the target they drive: per vector component, a curve index or -1.
    struct ClipTarget {
        int target;
        std::array<int, 4> curves;
    };

    const std::vector<ClipTarget>& BindingOf(const AnimationClip& clip);
    int TargetOf(const AnimationClipCurve& curve);
    Target Bind(const AnimationClipCurve& curve) const;
    Vector4 Sample(const AnimationClip& clip, const ClipTarget& clipTarget, float time) const;

    Ref<Transform> root_;
    std::vector<Target> targets_;
    std::map<std::string, int> targetIndices_;
    std::unordered_map<std::uint64_t, std::vector<ClipTarget>> clipBindings_;
    std::vector<Vector4> values_;
    std::vector<bool> animated_;
    std::vector<Vector4> layerSums_;
    std::vector<float> layerWeights_;
};

} // namespace engine
