#pragma once

namespace Vornik::Statistics {

class Rand64;

// A distribution that can be sampled.
class IDistribution {
public:
    virtual ~IDistribution() = default;

    virtual double Sample(Rand64& random) const = 0;
};

} // namespace Vornik::Statistics
