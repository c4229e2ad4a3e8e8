#pragma once

#include "game/utilities/Ostrel/Box2D.h"
#include "game/utilities/Ostrel/Sphere2D.h"

namespace Ostrel {

class Intersection2D {
public:
    // Whether the circle reaches the box's nearest point to its centre; touching counts.
    static bool IsIntersection(const Box2D& box, const Sphere2D& sphere);
};

} // namespace Ostrel
