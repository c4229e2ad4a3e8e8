#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

Color Rgb(const GradientColorKey& key) { return key.color; }

float Alpha(const GradientAlphaKey& key) { return key.alpha; }

Color Mix(const Color& from, const Color& to, float t) { return Color::LerpUnclamped(from, to, t); }

float Mix(float from, float to, float t) { return LerpUnclamped(from, to, t); }

template <typename Key, typename ValueOf>
auto Sample(const std::vector<Key>& keys, float time, GradientMode mode, ValueOf valueOf)
{
    const auto earlierThan = [](const Key& key, float t) { return key.time < t; };
    const auto atOrAfter = std::lower_bound(keys.begin(), keys.end(), time, earlierThan);
    if (atOrAfter == keys.end())
        return valueOf(keys.back());
    if (mode == GradientMode::Fixed || atOrAfter == keys.begin() || atOrAfter->time == time)
        return valueOf(*atOrAfter);
    const Key& before = *(atOrAfter - 1);
    const float t = (time - before.time) / (atOrAfter->time - before.time);
    return Mix(valueOf(before), valueOf(*atOrAfter), t);
}

template <typename Key>
void SortKeys(std::vector<Key>& keys, const char* kind)
{
    if (keys.empty() || keys.size() > Gradient::kMaxKeys)
        throw ProgrammingError("Gradient: " + std::to_string(keys.size()) + " " + kind + " keys, expected 1 to " +
                               std::to_string(Gradient::kMaxKeys));
    if (std::any_of(keys.begin(), keys.end(), [](const Key& key) { return std::isnan(key.time); }))
        throw ProgrammingError(std::string("Gradient: a ") + kind + " key's time is NaN");
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

Gradient::Gradient() : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Color Gradient::Evaluate(float time) const
{
    Color color = Sample(colorKeys_, time, mode, Rgb);
    color.a = Sample(alphaKeys_, time, mode, Alpha);
    return color;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    SortKeys(colorKeys, "colour");
    SortKeys(alphaKeys, "alpha");
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

} // namespace engine
