/*
 * Adapts a two-argument callable to IFunction2 and derives its slopes numerically.
 */
#include "game/hypercasual/Statistics/Function2.h"

#include <utility>

#include "game/hypercasual/Statistics/FiniteDifferences.h"

namespace Vornik::Statistics {

Function2::Function2(std::function<double(double, double)> func) : func(std::move(func)) {}

double Function2::Evaluate(double x0, double x1)
{
    return func(x0, x1);
}

void Function2::PartialDifferentiate(double& dx0, double& dx1, double x0, double x1, double epsilon)
{
    // Passing this object sends the samples back through Evaluate, so func runs three times.
    FiniteDifferences::Forward(dx0, dx1, *this, x0, x1, epsilon);
}

} // namespace Vornik::Statistics
