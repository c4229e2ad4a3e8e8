#include "engine/camera/Damper.h"

#include <cmath>

namespace engine {

namespace {
// ln(100): the residual after one damping time is e^-kLogResidual = 1%.
constexpr float kLogResidual = 4.60517019f;
} // namespace

float Damper::Damp(float gap, float dampTime, float deltaTime)
{
    if (dampTime <= 0.0f || deltaTime < 0.0f) {
        return gap;
    }
    return gap * (1.0f - std::exp(-kLogResidual * deltaTime / dampTime));
}

Vector3 Damper::Damp(const Vector3& gap, const Vector3& dampTimes, float deltaTime)
{
    return {Damp(gap.x, dampTimes.x, deltaTime), Damp(gap.y, dampTimes.y, deltaTime),
            Damp(gap.z, dampTimes.z, deltaTime)};
}

} // namespace engine
