#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/LayerCallback.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

// One layer's state machine for one animator: the state playing and its time, the
// transition under way, a requested play, and the state behaviours made for this animator.
// It calls no game code; each Advance lists the calls it made due, in order.
class AnimatorLayerPlayer {
public:
    struct ClipSample {
        const AnimationClip* clip;
        float time;
        float weight;
    };

    explicit AnimatorLayerPlayer(AnimatorControllerLayer layer);

    const AnimatorControllerLayer& Layer() const { return layer_; }
    float Weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }

    // Takes effect at the next Advance, which then moves no time: the state starts at
    // normalizedTime, or, when that is -infinity, from its start unless it is playing already.
    // A transition under way is dropped.
    void RequestPlay(int state, float normalizedTime);
    // Seconds of one pass through the state: its clip's length, or 1 without a clip.
    float StateLength(int state) const { return LengthOf(state); }
    // The first Advance enters the default state. Later ones move the states by deltaTime
    // (seconds, times each state's speed), list the events passed, then end the transition under
    // way or start the first one whose conditions and exit time hold.
    void Advance(float deltaTime, AnimatorParameters& parameters, std::vector<LayerCallback>& due);

    AnimatorStateInfo CurrentStateInfo() const { return InfoOf(current_); }
    AnimatorStateInfo NextStateInfo() const { return InfoOf(next_); }
    bool InTransition() const { return next_.state >= 0; }

    // The clips to sample and their weights: the current state's, blended with the next one's
    // by the transition's progress.
    std::vector<ClipSample> Samples() const;

    const std::vector<std::unique_ptr<StateMachineBehaviour>>& Behaviours(int state) const;

private:
    struct Playback {
        int state = -1;
        // Seconds into the state, its speed applied.
        float time = 0.0f;
        // Nothing has been passed yet, so events at the start time are still due.
        bool fresh = true;
    };
    struct PlayRequest {
        int state;
        float normalizedTime;
    };

    const AnimationClip* ClipOf(int state) const;
    float LengthOf(int state) const;
    bool Loops(int state) const;
    float NormalizedTime(const Playback& playback) const;
    float ClipTime(const Playback& playback) const;
    AnimatorStateInfo InfoOf(const Playback& playback) const;

    void Notify(LayerCallback::Kind kind, const Playback& playback, std::vector<LayerCallback>& due) const;
    void ApplyPlay(const PlayRequest& request, std::vector<LayerCallback>& due);
    void Step(Playback& playback, float deltaTime, std::vector<LayerCallback>& due) const;
    void ListEvents(const Playback& playback, float from, float to, std::vector<LayerCallback>& due) const;
    void TryTransitions(float previousNormalizedTime, AnimatorParameters& parameters,
                        std::vector<LayerCallback>& due);
    bool ExitTimeReached(float exitTime, float previous, float now, bool loops) const;
    void StartTransition(int destination, float duration, std::vector<LayerCallback>& due);
    void FinishTransition(std::vector<LayerCallback>& due);

    AnimatorControllerLayer layer_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    float weight_;
    bool started_ = false;
    Playback current_;
    Playback next_;
    float transitionTime_ = 0.0f;
    float transitionDuration_ = 0.0f;
    std::optional<PlayRequest> request_;
};

} // namespace engine
