#pragma once

#include <functional>

#include "game/hypercasual/Statistics/IFunction2.h"

namespace Vornik::Statistics {

// Any function of two reals; its partial derivatives are forward differences.
class Function2 : public IFunction2 {
public:
    explicit Function2(std::function<double(double, double)> func);

    double Evaluate(double x0, double x1) override;
    void PartialDifferentiate(double& dx0, double& dx1, double x0, double x1, double epsilon) override;

    std::function<double(double, double)> func;
};

} // namespace Vornik::Statistics
