#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Random.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

// Picks one of several values at random, each with a chance in percent. The percentages
// are used as they stand and need not add up to 100.
template <class T>
class ProbabilityPicker {
public:
    struct ProbabilityPair {
        T Data{};
        float Percentage = 0.0f;
    };

    // The list is shared with the caller, not copied.
    explicit ProbabilityPicker(std::shared_ptr<std::vector<ProbabilityPair>> probabilityList)
        : _probabilityList(std::move(probabilityList))
    {
        if (!_probabilityList) {
            throw engine::ProgrammingError("ProbabilityPicker needs a probability list");
        }
    }

    // r in [0, 100]; pair k covers r from the sum before it up to, not including, the sum
    // after it. An r beyond the last sum gives the default value with a warning.
    T Sample() const
    {
        const float r = engine::Random::Range(0.0f, 100.0f);
        float sum = 0.0f;
        for (const ProbabilityPair& pair : *_probabilityList) {
            sum += pair.Percentage;
            if (r < sum) {
                return pair.Data;
            }
        }
        LoggerProxy::LogWarning("[ProbabilityPicker] invalid probabilites");
        return T{};
    }

private:
    std::shared_ptr<std::vector<ProbabilityPair>> _probabilityList;
};

} // namespace Utilities
