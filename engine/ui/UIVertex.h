#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// One vertex of a graphic's mesh, in its rectangle's local space.
struct UIVertex {
    Vector3 position;
    Color color = Color::white;
    Vector2 uv0;
};

} // namespace engine
