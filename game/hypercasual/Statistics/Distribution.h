#pragma once

#include <memory>
#include <vector>

#include "game/hypercasual/Statistics/CdfEntry.h"
#include "game/hypercasual/Statistics/IDistribution.h"
#include "game/hypercasual/Statistics/IFunction.h"

namespace Vornik::Statistics {

// Any density made samplable by inverse transform over its normalised cumulative table.
class Distribution : public IDistribution, public IFunction {
public:
    Distribution(std::shared_ptr<const IFunction> func, int domainEstimateIteration, double epsilon,
                 int minIntegrationIteration, int maxIntegrationIteration);

    double Sample(Rand64& random) const override;
    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    double RangeMin() const { return xMin; }
    double RangeMax() const { return xMax; }

    // The x where the cumulative table reaches y, interpolated linearly; RangeMin below the
    // first entry, RangeMax from the last.
    double InvFunc(double y) const;
    // The index of the last entry whose cdf is at most value, or -1 when there is none.
    static int FindFirstGreaterEqual(const std::vector<CdfEntry>& cdf, double value);

private:
    std::shared_ptr<const IFunction> func;
    std::vector<CdfEntry> cdf;
    double xMin = 0.0;
    double xMax = 0.0;
};

} // namespace Vornik::Statistics
