/*
 * Looks up a layer's states by name and checks the names its data refers to, so a misspelled state
 * is reported by AfterFieldsRead rather than met during play.
 */
#include "engine/anim/AnimatorControllerLayer.h"

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// Names must match exactly; when two states share one, the first is found.
int AnimatorControllerLayer::StateIndex(std::string_view stateName) const
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorControllerLayer::Fields(FieldVisitor& v)
{
    v.Field("name", name);
    v.Field("defaultWeight", defaultWeight);
    v.Field("ikPass", ikPass);
    v.Field("defaultState", defaultState);
    v.Field("states", states);
}

void AnimatorControllerLayer::AfterFieldsRead() const
{
    // An empty name passes, as the layer then starts in its first state; a layer without states
    // passes too.
    if (!defaultState.empty() && StateIndex(defaultState) < 0) {
        throw ContentError("the default state \"" + defaultState + "\" is no state of the layer");
    }
    for (const AnimatorState& state : states) {
        for (const AnimatorStateTransition& transition : state.transitions) {
            if (StateIndex(transition.destination) < 0) {
                throw ContentError("state \"" + state.name + "\" has a transition to \"" + transition.destination +
                                   "\", which is no state of the layer");
            }
        }
    }
}

} // namespace engine
