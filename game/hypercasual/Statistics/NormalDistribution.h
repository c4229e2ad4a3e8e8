#pragma once

#include "game/hypercasual/Statistics/IDistribution.h"
#include "game/hypercasual/Statistics/NormalFunction.h"

namespace Vornik::Statistics {

class NormalDistribution : public NormalFunction, public IDistribution {
public:
    NormalDistribution(double average, double variance);

    // One standard normal value: the sine branch of the Box-Muller transform.
    static double SampleStandard(Rand64& random);

    double Sample(Rand64& random) const override;
};

} // namespace Vornik::Statistics
