#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

namespace Utilities {

// Two points, for the content editor to draw and edit.
class Line : public engine::Component {
public:
    engine::Vector3 p0;
    engine::Vector3 p1;

    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("p0", p0);
        v.Field("p1", p1);
    }
};

} // namespace Utilities
