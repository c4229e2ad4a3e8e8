/*
 * Hands a key's fields to a visitor by name, and refuses a weighted mode outside 0 to 3 once they
 * are read.
 */
#include "engine/anim/Keyframe.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

void Keyframe::Fields(FieldVisitor& v)
{
    v.Field("time", time);
    v.Field("value", value);
    v.Field("inTangent", inTangent);
    v.Field("outTangent", outTangent);
    v.Field("weightedMode", weightedMode);
    v.Field("inWeight", inWeight);
    v.Field("outWeight", outWeight);
}

void Keyframe::AfterFieldsRead() const
{
    // The enum can hold 4 though no enumerator names it, hence the range test on the integer.
    const int mode = static_cast<int>(weightedMode);
    if (mode < static_cast<int>(WeightedMode::None) || mode > static_cast<int>(WeightedMode::Both)) {
        throw ContentError("weightedMode " + std::to_string(mode) +
                           " is none of 0 (none), 1 (in), 2 (out) and 3 (both)");
    }
}

} // namespace engine
