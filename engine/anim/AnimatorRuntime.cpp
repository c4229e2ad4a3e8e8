/*
 * Builds the playback state one animator owns from its controller. The parameter values are set up
 * first, then one player per layer, and last every transition condition is looked up among those
 * parameters, so a misspelt name shows in the log at once.
 */
#include "engine/anim/AnimatorRuntime.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Conditions on parameters the controller lacks never hold; say so once, when it is bound.
void WarnUnknownParameters(const AnimatorController& controller, const AnimatorParameters& parameters,
                           const Transform& root)
{
    for (const AnimatorControllerLayer& layer : controller.Layers()) {
        for (const AnimatorState& state : layer.states) {
            for (const AnimatorStateTransition& transition : state.transitions) {
                for (const AnimatorCondition& condition : transition.conditions) {
                    // An unknown name only logs and binding goes on. Each condition is reported by
                    // itself, so two tests of the same missing parameter give two warnings.
                    if (parameters.Find(condition.parameter) == nullptr) {
                        Log::Warning("Animator on \"" + root.Name() + "\": the transition from \"" + state.name +
                                     "\" to \"" + transition.destination + "\" tests \"" + condition.parameter +
                                     "\", which is no parameter of its controller");
                    }
                }
            }
        }
    }
}

} // namespace

AnimatorRuntime::AnimatorRuntime(const AnimatorController& source, Transform& root)
    : controller(&source), parameters(source.Parameters()), pose(root)
{
    // Players keep the controller's layer order, so layers[i] plays source.Layers()[i].
    for (const AnimatorControllerLayer& layer : source.Layers()) {
        layers.emplace_back(layer);
    }
    WarnUnknownParameters(source, parameters, root);
}

} // namespace engine
