/*
 * Adapts a callable to IFunction, returning the hints as given without checking them against it.
 */
#include "game/hypercasual/Statistics/Function.h"

#include <utility>

namespace Vornik::Statistics {

Function::Function(std::function<double(double)> func, double nonZeroHintX, bool domainPositive)
    : func(std::move(func)), nonZeroHintX(nonZeroHintX), domainPositive(domainPositive)
{
}

double Function::Evaluate(double x) const
{
    // An empty callable passes construction and throws std::bad_function_call here.
    return func(x);
}

double Function::NonZeroHintX() const
{
    return nonZeroHintX;
}

bool Function::DomainPositive() const
{
    return domainPositive;
}

} // namespace Vornik::Statistics
