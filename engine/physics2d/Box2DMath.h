#pragma once

#include <box2d/b2_math.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"

namespace engine {

inline b2Vec2 ToB2(const Vector2& vector) { return {vector.x, vector.y}; }
inline Vector2 FromB2(const b2Vec2& vector) { return {vector.x, vector.y}; }

// The turn about z, in radians counter-clockwise, read off where the rotation takes the x axis.
float ZRadians(const Quaternion& rotation);
Quaternion FromZRadians(float radians);

} // namespace engine
