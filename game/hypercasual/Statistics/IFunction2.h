#pragma once

namespace Vornik::Statistics {

// A real function of two reals, as minimised by GradientDescent. Not const: fitted
// functions remember what their last evaluation built.
class IFunction2 {
public:
    virtual ~IFunction2() = default;

    virtual double Evaluate(double x0, double x1) = 0;
    virtual void PartialDifferentiate(double& dx0, double& dx1, double x0, double x1, double epsilon) = 0;
};

} // namespace Vornik::Statistics
