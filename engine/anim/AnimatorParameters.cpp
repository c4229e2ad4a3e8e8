/*
 * Keeps one animator's parameter values and tests transition conditions against them. The values
 * are copied from the controller's definitions, so animators sharing a controller do not affect
 * each other. A transition is first tested with AllHold, which changes nothing, and its triggers
 * are reset by ConsumeTriggers once it is taken.
 */
#include "engine/anim/AnimatorParameters.h"

#include <algorithm>

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;

bool IsBoolean(Type type) { return type == Type::Bool || type == Type::Trigger; }

bool IsNumber(Type type) { return type == Type::Float || type == Type::Int; }

float NumberOf(const AnimatorParameters::Value& value)
{
    // Ints are compared as floats, which hold whole numbers exactly up to 16777216.
    return value.type == Type::Int ? static_cast<float>(value.intValue) : value.floatValue;
}

} // namespace

AnimatorParameters::AnimatorParameters(const std::vector<AnimatorControllerParameter>& definitions)
{
    values_.reserve(definitions.size());
    for (const AnimatorControllerParameter& definition : definitions) {
        // All three defaults are copied whatever the type; the type decides which one conditions
        // read.
        values_.push_back({definition.name, definition.type, definition.defaultFloat, definition.defaultInt,
                           definition.defaultBool});
    }
}

AnimatorParameters::Value* AnimatorParameters::Find(std::string_view name)
{
    // When names repeat, the first parameter is found. The list does not grow after construction,
    // so the pointer stays good as long as this object keeps its values.
    const auto found = std::ranges::find(values_, name, &Value::name);
    return found == values_.end() ? nullptr : &*found;
}

const AnimatorParameters::Value* AnimatorParameters::Find(std::string_view name) const
{
    // The other overload changes nothing, so the cast merely shares its search.
    return const_cast<AnimatorParameters*>(this)->Find(name);
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const
{
    const Value* value = Find(condition.parameter);
    if (value == nullptr) {
        return false;
    }
    switch (condition.mode) {
    case AnimatorConditionMode::If: return IsBoolean(value->type) && value->boolValue;
    // A parameter of the wrong type fails the negated modes too: IfNot on a Float is false, as is
    // NotEqual on a Bool.
    case AnimatorConditionMode::IfNot: return IsBoolean(value->type) && !value->boolValue;
    case AnimatorConditionMode::Greater: return IsNumber(value->type) && NumberOf(*value) > condition.threshold;
    case AnimatorConditionMode::Less: return IsNumber(value->type) && NumberOf(*value) < condition.threshold;
    case AnimatorConditionMode::Equals: return IsNumber(value->type) && NumberOf(*value) == condition.threshold;
    case AnimatorConditionMode::NotEqual: return IsNumber(value->type) && NumberOf(*value) != condition.threshold;
    }
    return false;
}

bool AnimatorParameters::AllHold(const std::vector<AnimatorCondition>& conditions) const
{
    // An empty list holds, which lets a transition depend on its exit time alone.
    return std::ranges::all_of(conditions, [this](const AnimatorCondition& condition) { return Holds(condition); });
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions)
{
    for (const AnimatorCondition& condition : conditions) {
        Value* value = Find(condition.parameter);
        if (value != nullptr && value->type == Type::Trigger) {
            value->boolValue = false;
        }
    }
}

} // namespace engine
