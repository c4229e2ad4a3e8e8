/*
 * Turns a function into a sampler. The constructor estimates the range first, because the
 * integration that fills the cumulative table runs over it, then scales the table by the total.
 * Sample passes a random draw to InvFunc, which picks an entry by binary search and interpolates
 * towards the next. Evaluate and the two hints go straight to the wrapped function, so its values
 * stay unscaled.
 */
#include "game/hypercasual/Statistics/Distribution.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"
#include "game/hypercasual/Statistics/Integration.h"
#include "game/hypercasual/Statistics/NumberText.h"
#include "game/hypercasual/Statistics/Rand64.h"
#include "game/hypercasual/Statistics/Statistics.h"

namespace Vornik::Statistics {

Distribution::Distribution(std::shared_ptr<const IFunction> func, int domainEstimateIteration, double epsilon,
                           int minIntegrationIteration, int maxIntegrationIteration)
    : func(std::move(func))
{
    if (!this->func) {
        throw engine::ProgrammingError("Distribution needs a function");
    }
    Statistics::EstimateDistributionDomain(xMin, xMax, *this->func, domainEstimateIteration, epsilon);
    const double total = Integration::IntegrateAdaptive(*this->func, xMin, xMax, minIntegrationIteration,
                                                        maxIntegrationIteration, epsilon, &cdf);
    for (CdfEntry& entry : cdf) {
        // Dividing by the total brings the table to a scale ending at 1 whatever the function's
        // own area; the cap holds back a quotient above 1.
        entry.cdf = std::min(entry.cdf / total, 1.0);
    }
    engine::Log::Message("Distribution N=" + std::to_string(cdf.size()) + " [" + NumberText::Of(xMin) + ", " +
                         NumberText::Of(xMax) + "] sum=" + NumberText::Of(total));
}

double Distribution::Sample(Rand64& random) const
{
    return InvFunc(random.NextDouble());
}

double Distribution::Evaluate(double x) const
{
    return func->Evaluate(x);
}

double Distribution::NonZeroHintX() const
{
    return func->NonZeroHintX();
}

bool Distribution::DomainPositive() const
{
    return func->DomainPositive();
}

double Distribution::InvFunc(double y) const
{
    const int i = FindFirstGreaterEqual(cdf, y);
    if (i < 0) {
        return xMin;
    }
    const auto index = static_cast<std::size_t>(i);
    if (index + 1 >= cdf.size()) {
        return xMax;
    }
    const CdfEntry& at = cdf[index];
    const CdfEntry& next = cdf[index + 1];
    // The next entry's cdf is above y, so the divisor is positive. Entries (2, 0.4) and (4, 0.9)
    // with y = 0.65 give 2 + 0.5 * 2 = 3.
    return at.x + (y - at.cdf) / (next.cdf - at.cdf) * (next.x - at.x);
}

int Distribution::FindFirstGreaterEqual(const std::vector<CdfEntry>& cdf, double value)
{
    if (cdf.empty()) {
        throw engine::ProgrammingError("FindFirstGreaterEqual needs a non-empty table");
    }
    int lo = 0;
    int hi = static_cast<int>(cdf.size()) - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        // Equality moves lo up, so in 0, 0.4, 0.4, 1 the value 0.4 ends on index 2, the last of
        // the equal entries.
        if (cdf[static_cast<std::size_t>(mid)].cdf <= value) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // lo may still be the first entry and hi the last, neither tested by the loop, so both are
    // compared here.
    if (value < cdf[static_cast<std::size_t>(lo)].cdf) {
        return -1;
    }
    if (cdf[static_cast<std::size_t>(hi)].cdf <= value) {
        return hi;
    }
    return lo;
}

} // namespace Vornik::Statistics
