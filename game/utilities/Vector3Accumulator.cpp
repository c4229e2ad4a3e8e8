/*
 * Averages a fixed-size window of vectors held oldest first. Pushing replaces the oldest entry,
 * and the average weighs all entries equally.
 */
#include "game/utilities/Vector3Accumulator.h"

#include <string>

#include "engine/core/ProgrammingError.h"

namespace Utilities {

using engine::Vector3;

Vector3Accumulator::Vector3Accumulator(int cacheCount) : _cacheCount(cacheCount)
{
    // With a count of 0, Push would skip Fill and erase from an empty vector.
    if (cacheCount < 1) {
        throw engine::ProgrammingError("Vector3Accumulator needs a cache count of at least 1, not " +
                                       std::to_string(cacheCount));
    }
}

void Vector3Accumulator::Fill(const Vector3& v)
{
    _vectors.assign(static_cast<std::size_t>(_cacheCount), v);
}

void Vector3Accumulator::Push(const Vector3& v)
{
    // Fill sets the full count at once, so the window is either empty or full.
    if (static_cast<int>(_vectors.size()) < _cacheCount) {
        Fill(v);
        return;
    }
    // A window of a, b, c becomes b, c, d.
    _vectors.erase(_vectors.begin());
    _vectors.push_back(v);
}

Vector3 Vector3Accumulator::AverageVector() const
{
    if (_vectors.empty()) {
        throw engine::ProgrammingError("Vector3Accumulator::AverageVector before the first Push or Fill");
    }
    Vector3 sum = Vector3::zero;
    for (const Vector3& v : _vectors) {
        sum += v;
    }
    return sum / static_cast<float>(_vectors.size());
}

} // namespace Utilities
