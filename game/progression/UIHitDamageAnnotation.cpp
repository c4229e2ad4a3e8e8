/*
 * Varies integer hit texts by a random multiplier and leaves other texts alone.
 */
#include "game/progression/UIHitDamageAnnotation.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

std::string UIHitDamageAnnotation::ContentBuilder(const std::string& content) const
{
    std::int32_t value = 0;
    const char* end = content.data() + content.size();
    const auto [rest, error] = std::from_chars(content.data(), end, value);
    // The whole text must parse as a 32-bit integer: "12a" leaves a rest and "+5" is rejected by
    // from_chars, so both come back unchanged.
    if (content.empty() || error != std::errc() || rest != end) {
        return content;
    }
    const float multiplier = engine::Random::Range(_adjustValueMultiplierRandomMin, _adjustValueMultiplierRandomMax);
    // 50 times 0.91 is 45.5, shown as 46. The 64-bit cast leaves room for multipliers above 1.
    return std::to_string(static_cast<std::int64_t>(std::ceil(multiplier * static_cast<float>(value))));
}

void UIHitDamageAnnotation::Fields(engine::FieldVisitor& v)
{
    UIHitAnnotation::Fields(v);
    v.Field("_adjustValueMultiplierRandomMin", _adjustValueMultiplierRandomMin);
    v.Field("_adjustValueMultiplierRandomMax", _adjustValueMultiplierRandomMax);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIHitDamageAnnotation);
