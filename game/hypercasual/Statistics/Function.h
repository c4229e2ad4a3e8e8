#pragma once

#include <functional>

#include "game/hypercasual/Statistics/IFunction.h"

namespace Vornik::Statistics {

// Any function of one real, with its domain hints given.
class Function : public IFunction {
public:
    Function(std::function<double(double)> func, double nonZeroHintX, bool domainPositive);

    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    std::function<double(double)> func;
    double nonZeroHintX;
    bool domainPositive;
};

} // namespace Vornik::Statistics
