#pragma once

#include "game/hypercasual/Statistics/IFunction2.h"

namespace Vornik::Statistics {

// Numerical partial derivatives of a function of two reals.
class FiniteDifferences {
public:
    // (f(x0 + e, x1) - f(x0, x1)) / e, and likewise for x1.
    static void Forward(double& dx0, double& dx1, IFunction2& func, double x0, double x1, double epsilon);
    // (f(x0 + e/2, x1) - f(x0 - e/2, x1)) / e, and likewise for x1.
    static void Central(double& dx0, double& dx1, IFunction2& func, double x0, double x1, double epsilon);
};

} // namespace Vornik::Statistics
