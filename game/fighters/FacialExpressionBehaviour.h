#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The level table's switch for fighters' faces.
class FacialExpressionBehaviour {
public:
    bool ChangeFacialEnabled = false;

    void Fields(engine::FieldVisitor& v) { v.Field("ChangeFacialEnabled", ChangeFacialEnabled); }
};

} // namespace Game
