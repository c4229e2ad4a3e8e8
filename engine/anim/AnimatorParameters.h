#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/anim/AnimatorControllerParameter.h"

namespace engine {

// One animator's parameter values, starting at the controller's defaults.
class AnimatorParameters {
public:
    struct Value {
        std::string name;
        AnimatorControllerParameterType type;
        float floatValue = 0.0f;
        std::int32_t intValue = 0;
        // Bools and triggers.
        bool boolValue = false;
    };

    explicit AnimatorParameters(const std::vector<AnimatorControllerParameter>& definitions);

    // The parameter called `name`, or null.
    Value* Find(std::string_view name);
    const Value* Find(std::string_view name) const;

    // False for a parameter the controller lacks or one of a type the mode does not test.
    bool Holds(const AnimatorCondition& condition) const;
    bool AllHold(const std::vector<AnimatorCondition>& conditions) const;
    // Resets the triggers the conditions test.
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

private:
    std::vector<Value> values_;
};

} // namespace engine
