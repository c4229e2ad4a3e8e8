/*
 * Estimates both partial derivatives by shifting one argument at a time; epsilon must not be 0,
 * since it divides every difference.
 */
#include "game/hypercasual/Statistics/FiniteDifferences.h"

namespace Vornik::Statistics {

void FiniteDifferences::Forward(double& dx0, double& dx1, IFunction2& func, double x0, double x1, double epsilon)
{
    // Both quotients share this unshifted value, so Forward makes three evaluations where Central
    // makes four.
    const double y = func.Evaluate(x0, x1);
    dx0 = (func.Evaluate(x0 + epsilon, x1) - y) / epsilon;
    dx1 = (func.Evaluate(x0, x1 + epsilon) - y) / epsilon;
}

void FiniteDifferences::Central(double& dx0, double& dx1, IFunction2& func, double x0, double x1, double epsilon)
{
    const double half = epsilon * 0.5;
    dx0 = (func.Evaluate(x0 + half, x1) - func.Evaluate(x0 - half, x1)) / epsilon;
    dx1 = (func.Evaluate(x0, x1 + half) - func.Evaluate(x0, x1 - half)) / epsilon;
}

} // namespace Vornik::Statistics
