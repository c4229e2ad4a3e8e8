#pragma once

namespace Vornik::Statistics {

// A real function of one real, usually a probability density.
class IFunction {
public:
    virtual ~IFunction() = default;

    virtual double Evaluate(double x) const = 0;
    // An x where the function is clearly non-zero; domain searches start from here.
    virtual double NonZeroHintX() const = 0;
    // True when the function lives on x > 0 only.
    virtual bool DomainPositive() const = 0;
};

} // namespace Vornik::Statistics
