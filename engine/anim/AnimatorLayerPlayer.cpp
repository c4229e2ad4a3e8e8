/*
 * Runs one layer's state machine and turns each step into clip samples and a list of callbacks.
 * Advance either applies a pending play request or moves the current state, and the next one
 * during a transition, before it ends or looks for a transition. The methods it calls append to
 * the caller's list in the order the calls fall due, so moving a Notify changes what behaviours
 * see. A next_ with state -1 means no transition is under way. Samples and the state infos read
 * what the last Advance left behind.
 */
#include "engine/anim/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// A clip far shorter than a frame would otherwise list its events thousands of times a frame.
constexpr int kMaxLoopsPerStep = 64;

// Names that are not registered, or whose type is no StateMachineBehaviour, are passed over, so
// the list can be shorter than the state's.
std::vector<std::unique_ptr<StateMachineBehaviour>> MakeBehaviours(const AnimatorState& state)
{
    std::vector<std::unique_ptr<StateMachineBehaviour>> made;
    for (const std::string& name : state.behaviours) {
        const TypeRegistry::Entry* type = TypeRegistry::Find(name);
        if (type != nullptr && type->Is<StateMachineBehaviour>()) {
            made.push_back(type->CreateAs<StateMachineBehaviour>());
        }
    }
    return made;
}

// The clip's events with times in the window, earliest first; from is excluded unless
// `fromIncluded`.
std::vector<const AnimationEvent*> EventsBetween(const AnimationClip& clip, float from, float to, bool fromIncluded)
{
    std::vector<const AnimationEvent*> found;
    for (const AnimationEvent& event : clip.Events()) {
        const bool afterFrom = fromIncluded ? event.time >= from : event.time > from;
        if (afterFrom && event.time <= to) {
            found.push_back(&event);
        }
    }
    // The sort is stable, so events at the same time keep the clip's order.
    std::ranges::stable_sort(found, {}, &AnimationEvent::time);
    return found;
}

} // namespace

// The weight is read from layer_, which is declared first and so already built; the argument has
// been moved from by then. behaviours_ gets one list per state, even an empty one, so that a
// state's index fits both.
AnimatorLayerPlayer::AnimatorLayerPlayer(AnimatorControllerLayer layer)
    : layer_(std::move(layer)), weight_(layer_.defaultWeight)
{
    for (const AnimatorState& state : layer_.states) {
        behaviours_.push_back(MakeBehaviours(state));
    }
}

// A second request before the next Advance replaces the first. The state must be an index into the
// layer's states, as it is not checked here.
void AnimatorLayerPlayer::RequestPlay(int state, float normalizedTime) { request_ = PlayRequest{state, normalizedTime}; }

void AnimatorLayerPlayer::Advance(float deltaTime, AnimatorParameters& parameters, std::vector<LayerCallback>& due)
{
    if (layer_.states.empty()) {
        return;
    }
    // An unnamed default state gives -1, which max turns into the first state. A play requested
    // before the first Advance takes precedence, and the default state is then not entered.
    if (!request_ && !started_) {
        request_ = PlayRequest{std::max(layer_.StateIndex(layer_.defaultState), 0), 0.0f};
    }
    if (request_) {
        // The request is copied and cleared first, so it is applied once.
        const PlayRequest request = *request_;
        request_.reset();
        ApplyPlay(request, due);
    } else {
        // Taken before Step moves the time, since an exit time counts as reached when it lies
        // between the two values.
        const float previous = NormalizedTime(current_);
        Step(current_, deltaTime, due);
        if (InTransition()) {
            Step(next_, deltaTime, due);
            // Transition time runs in plain seconds, without the states' speeds, and forward even
            // when deltaTime is negative. Further transitions are not looked for until this one
            // ends.
            transitionTime_ += std::fabs(deltaTime);
            if (transitionTime_ >= transitionDuration_) {
                FinishTransition(due);
            }
        } else {
            TryTransitions(previous, parameters, due);
        }
    }
    RefreshCycleOffset(current_, parameters);
    RefreshCycleOffset(next_, parameters);
    // Updates come last, so a state entered in this step gets its enter before its first update,
    // and a state that has just exited gets no update.
    Notify(LayerCallback::Kind::StateUpdate, current_, due);
    if (InTransition()) {
        Notify(LayerCallback::Kind::StateUpdate, next_, due);
    }
}

std::vector<AnimatorLayerPlayer::ClipSample> AnimatorLayerPlayer::Samples() const
{
    std::vector<ClipSample> samples;
    if (current_.state < 0) {
        return samples;
    }
    // The division is sound because StartTransition sets next_ only for a duration above 0. At 0.1
    // s of a 0.4 s transition, the current clip weighs 0.75 and the next 0.25.
    const float progress = InTransition() ? Clamp01(transitionTime_ / transitionDuration_) : 0.0f;
    samples.push_back({ClipOf(current_.state), ClipTime(current_), 1.0f - progress});
    if (InTransition()) {
        samples.push_back({ClipOf(next_.state), ClipTime(next_), progress});
    }
    return samples;
}

const std::vector<std::unique_ptr<StateMachineBehaviour>>& AnimatorLayerPlayer::Behaviours(int state) const
{
    // Throws std::out_of_range for an index outside the layer, -1 included, since the cast makes
    // that a huge number.
    return behaviours_.at(static_cast<std::size_t>(state));
}

const AnimationClip* AnimatorLayerPlayer::ClipOf(int state) const
{
    return layer_.states[static_cast<std::size_t>(state)].clip.Get();
}

float AnimatorLayerPlayer::LengthOf(int state) const
{
    const AnimationClip* clip = ClipOf(state);
    return clip != nullptr ? clip->Length() : 1.0f;
}

bool AnimatorLayerPlayer::Loops(int state) const
{
    const AnimationClip* clip = ClipOf(state);
    // Either the state or its clip can ask for looping; neither can turn the other's off.
    return layer_.states[static_cast<std::size_t>(state)].loop || (clip != nullptr && clip->Loop());
}

// A clip of length 0 is over as soon as it starts.
float AnimatorLayerPlayer::NormalizedTime(const Playback& playback) const
{
    const float length = LengthOf(playback.state);
    return length > 0.0f ? playback.time / length : 1.0f;
}

float AnimatorLayerPlayer::ClipTime(const Playback& playback) const
{
    const float length = LengthOf(playback.state);
    if (length <= 0.0f) {
        return 0.0f;
    }
    // The offset is a fraction of the clip: with a length of 2 s, a time of 1.5 s and an offset of
    // 0.5, the sum is 2.5 s, which a loop wraps to 0.5 s and a single pass holds at 2 s.
    const float time = playback.time + playback.cycleOffset * length;
    return Loops(playback.state) ? Repeat(time, length) : Clamp(time, 0.0f, length);
}

// Read every step, so a parameter set after the state started still moves it.
void AnimatorLayerPlayer::RefreshCycleOffset(Playback& playback, const AnimatorParameters& parameters) const
{
    if (playback.state < 0) {
        return;
    }
    const AnimatorState& state = layer_.states[static_cast<std::size_t>(playback.state)];
    const AnimatorParameters::Value* parameter =
        state.cycleOffsetParameter.empty() ? nullptr : parameters.Find(state.cycleOffsetParameter);
    // A parameter that is unknown or not a Float is ignored, and the state's own offset applies.
    const bool fromParameter = parameter != nullptr && parameter->type == AnimatorControllerParameterType::Float;
    playback.cycleOffset = fromParameter ? parameter->floatValue : state.cycleOffset;
}

AnimatorStateInfo AnimatorLayerPlayer::InfoOf(const Playback& playback) const
{
    if (playback.state < 0) {
        return {};
    }
    const AnimatorState& state = layer_.states[static_cast<std::size_t>(playback.state)];
    return {state.name, NormalizedTime(playback), LengthOf(playback.state), state.speed, Loops(playback.state)};
}

void AnimatorLayerPlayer::Notify(LayerCallback::Kind kind, const Playback& playback,
                                 std::vector<LayerCallback>& due) const
{
    due.push_back({kind, playback.state, InfoOf(playback), {}});
}

void AnimatorLayerPlayer::ApplyPlay(const PlayRequest& request, std::vector<LayerCallback>& due)
{
    // The dropped state was entered when its transition started, so it is owed an exit. This
    // happens even if the current state then keeps playing.
    if (InTransition()) {
        Notify(LayerCallback::Kind::StateExit, next_, due);
        next_ = {};
    }
    const bool keepsPlaying = started_ && request.state == current_.state && request.normalizedTime == -kInfinity;
    if (keepsPlaying) {
        return;
    }
    if (started_) {
        Notify(LayerCallback::Kind::StateExit, current_, due);
    }
    // Infinities and NaN start the state at 0. A value of 0.5 in a state of 2 s starts it at 1 s.
    const float normalizedTime = std::isfinite(request.normalizedTime) ? request.normalizedTime : 0.0f;
    current_ = {request.state, normalizedTime * LengthOf(request.state), true};
    started_ = true;
    Notify(LayerCallback::Kind::StateEnter, current_, due);
}

void AnimatorLayerPlayer::Step(Playback& playback, float deltaTime, std::vector<LayerCallback>& due) const
{
    const float from = playback.time;
    playback.time += deltaTime * layer_.states[static_cast<std::size_t>(playback.state)].speed;
    // Events are listed while fresh is still set, which lets one at the exact start time through;
    // the next step then leaves it out. The time has already moved, so each event's info shows the
    // end of the step.
    ListEvents(playback, from, playback.time, due);
    playback.fresh = false;
}

// Events are passed going forward only. A looping clip lists those of every loop passed.
void AnimatorLayerPlayer::ListEvents(const Playback& playback, float from, float to,
                                     std::vector<LayerCallback>& due) const
{
    const AnimationClip* clip = ClipOf(playback.state);
    if (clip == nullptr || clip->Events().empty() || to < from) {
        return;
    }
    const float length = clip->Length();
    const auto list = [&](float windowFrom, float windowTo, bool fromIncluded) {
        for (const AnimationEvent* event : EventsBetween(*clip, windowFrom, windowTo, fromIncluded)) {
            due.push_back({LayerCallback::Kind::Event, playback.state, InfoOf(playback), *event});
        }
    };
    // Clamping both ends gives an empty window once the clip is over, so an event at its very end
    // is not listed again.
    if (!Loops(playback.state) || length <= 0.0f) {
        list(Clamp(from, 0.0f, length), Clamp(to, 0.0f, length), playback.fresh);
        return;
    }
    const float firstLoop = std::floor(from / length);
    const float lastLoop = std::min(std::floor(to / length), firstLoop + kMaxLoopsPerStep);
    // With a length of 1 s, a step from 0.75 to 2.25 lists (0.75, 1], [0, 1] and [0, 0.25]. Later
    // loops include their start, as an event at 0 is due in each. Loops beyond the cap are not
    // listed.
    for (float loop = firstLoop; loop <= lastLoop; ++loop) {
        const float start = loop * length;
        const bool first = loop == firstLoop;
        list(first ? from - start : 0.0f, std::min(to - start, length), first ? playback.fresh : true);
    }
}

void AnimatorLayerPlayer::TryTransitions(float previousNormalizedTime, AnimatorParameters& parameters,
                                         std::vector<LayerCallback>& due)
{
    const AnimatorState& state = layer_.states[static_cast<std::size_t>(current_.state)];
    const float now = NormalizedTime(current_);
    for (const AnimatorStateTransition& transition : state.transitions) {
        const int destination = layer_.StateIndex(transition.destination);
        // With neither an exit time nor conditions, a transition would fire at once, because an
        // empty list of conditions holds.
        if (destination < 0 || (!transition.hasExitTime && transition.conditions.empty())) {
            continue;
        }
        if (transition.hasExitTime &&
            !ExitTimeReached(transition.exitTime, previousNormalizedTime, now, Loops(current_.state))) {
            continue;
        }
        // The order of the state's transitions is their priority. Triggers are reset just for the
        // one taken, so those tested by others stay set. Searching must stop here, as a transition
        // without duration has already changed current_.
        if (parameters.AllHold(transition.conditions)) {
            parameters.ConsumeTriggers(transition.conditions);
            StartTransition(destination, transition.duration, due);
            return;
        }
    }
}

// In a loop an exit time below 1 comes round once per loop: it is reached from that point to
// the loop's end, or when a step passes over it.
bool AnimatorLayerPlayer::ExitTimeReached(float exitTime, float previous, float now, bool loops) const
{
    if (!loops || exitTime >= 1.0f) {
        return now >= exitTime;
    }
    // With an exit time of 0.75, a step from 0.7 to 1.1 ends at 0.1 of the next loop, yet
    // floor(0.35) = 0 exceeds floor(-0.05) = -1, so the point was passed.
    return now - std::floor(now) >= exitTime || std::floor(now - exitTime) > std::floor(previous - exitTime);
}

void AnimatorLayerPlayer::StartTransition(int destination, float duration, std::vector<LayerCallback>& due)
{
    // In a blend the next state enters now and the current one exits in FinishTransition; without
    // a duration the exit comes first and the switch is immediate.
    if (duration > 0.0f) {
        next_ = {destination, 0.0f, true};
        transitionTime_ = 0.0f;
        transitionDuration_ = duration;
        Notify(LayerCallback::Kind::StateEnter, next_, due);
        return;
    }
    Notify(LayerCallback::Kind::StateExit, current_, due);
    current_ = {destination, 0.0f, true};
    Notify(LayerCallback::Kind::StateEnter, current_, due);
}

void AnimatorLayerPlayer::FinishTransition(std::vector<LayerCallback>& due)
{
    Notify(LayerCallback::Kind::StateExit, current_, due);
    // The next state keeps its time and gets no second enter. Clearing next_ is what ends the
    // transition.
    current_ = next_;
    next_ = {};
}

} // namespace engine
