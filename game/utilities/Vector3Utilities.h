#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

// Component-wise vector arithmetic in 32-bit floats.
class Vector3Utilities {
public:
    static engine::Vector3 Fill(float v);
    static engine::Vector3 Add(const engine::Vector3& v1, const engine::Vector3& v2);
    static engine::Vector3 Add(const engine::Vector3& v, float f);
    static engine::Vector3 AddY(const engine::Vector3& v, float addY1);
    static engine::Vector3 AddY(const engine::Vector3& v, float addY1, float addY2);
    static engine::Vector3 ReplaceY(const engine::Vector3& v, float y);
    static engine::Vector3 Multiply(const engine::Vector3& v, float s);
    static engine::Vector3 Multiply(const engine::Vector3& v1, const engine::Vector3& v2);
    static engine::Vector3 Multiply(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& v3);
    static engine::Vector3 Divide(const engine::Vector3& v1, const engine::Vector3& v2);
    // |c|^power per component, negated for negative components.
    static engine::Vector3 SignedPower(const engine::Vector3& v, float power);
    // Each component drawn in [min, max] from the engine's generator: x, then y, then z.
    static engine::Vector3 RandomRange(const engine::Vector3& min, const engine::Vector3& max);
    static engine::Vector3 RandomRange(float min, float max);
    static engine::Vector3 Clamp(const engine::Vector3& v, const engine::Vector3& min, const engine::Vector3& max);
    static engine::Vector3 Clamp01(const engine::Vector3& v);
    static float MaxElement(const engine::Vector3& v);
    static float MinElement(const engine::Vector3& v);

    // The mean; the zero vector for an empty list, after the error "list is empty".
    static engine::Vector3 Average(const std::vector<engine::Vector3>& vectors);

    // The mean of func over the elements; the zero vector for an empty list, after the
    // error "list is empty".
    template <class T, class F>
    static engine::Vector3 Average(const std::vector<T>& list, F func)
    {
        if (list.empty()) {
            LoggerProxy::LogError("list is empty");
            return engine::Vector3::zero;
        }
        return MeanOf(list, func);
    }

    // The mean of mapFunc over the vectors; the zero vector for an empty list, silently.
    // (Picked over the form above for a list of vectors, as the more specialised one.)
    template <class F>
    static engine::Vector3 Average(const std::vector<engine::Vector3>& vectors, F mapFunc)
    {
        return vectors.empty() ? engine::Vector3::zero : MeanOf(vectors, mapFunc);
    }

    // An array of vectors: the zero vector when empty, silently.
    static engine::Vector3 Average(std::span<const engine::Vector3> vectors);

private:
    template <class List, class F>
    static engine::Vector3 MeanOf(const List& list, F& func)
    {
        engine::Vector3 sum = engine::Vector3::zero;
        for (std::size_t i = 0; i < list.size(); ++i) {
            sum += func(list[i]);
        }
        return sum / static_cast<float>(list.size());
    }
};

} // namespace Utilities
