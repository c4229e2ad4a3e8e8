#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace Utilities {

// A moving average over the last cacheCount pushed vectors. The first push fills the
// whole window, standing in for the pushes that have not happened yet.
class Vector3Accumulator {
public:
    explicit Vector3Accumulator(int cacheCount);

    void Fill(const engine::Vector3& v);
    void Push(const engine::Vector3& v);
    // Needs a Push or Fill first.
    engine::Vector3 AverageVector() const;

private:
    std::vector<engine::Vector3> _vectors;
    int _cacheCount;
};

} // namespace Utilities
