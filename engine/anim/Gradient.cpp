/*
 * Evaluates a colour gradient and guards its two key lists. Colours and alphas run through one
 * sampling template, each with its own accessor, and are joined at the end. Sampling needs lists
 * that are not empty and are sorted by time, so after Fields has read new lists, AfterFieldsRead
 * must run before Evaluate.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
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
    // The first key has none before it to blend from. On an exact hit with several keys at that
    // time, the first of them is returned.
    if (mode == GradientMode::Fixed || atOrAfter == keys.begin() || atOrAfter->time == time)
        return valueOf(*atOrAfter);
    const Key& before = *(atOrAfter - 1);
    // Here before.time < time < atOrAfter->time, so the divisor is not zero. Keys at 0.2 and 0.6
    // with time 0.3 give t = 0.25.
    const float t = (time - before.time) / (atOrAfter->time - before.time);
    return Mix(valueOf(before), valueOf(*atOrAfter), t);
}

std::string KeyCountProblem(std::size_t count)
{
    if (count >= 1 && count <= static_cast<std::size_t>(Gradient::kMaxKeys)) {
        return "";
    }
    return std::to_string(count) + " keys, expected 1 to " + std::to_string(Gradient::kMaxKeys);
}

void RequireKeyCount(const char* field, std::size_t count)
{
    if (const std::string problem = KeyCountProblem(count); !problem.empty())
        throw ContentError(std::string(field) + ": " + problem);
}

template <typename Key>
void SortKeys(std::vector<Key>& keys, const char* kind)
{
    if (const std::string problem = KeyCountProblem(keys.size()); !problem.empty())
        throw ProgrammingError(std::string("Gradient: ") + kind + " keys: " + problem);
    // NaN compares false with everything, which breaks the ordering that the sort and the binary
    // search rely on.
    if (std::any_of(keys.begin(), keys.end(), [](const Key& key) { return std::isnan(key.time); }))
        throw ProgrammingError(std::string("Gradient: a ") + kind + " key's time is NaN");
    // Stability lets two keys at one time form a hard step: with A then B at 0.5, time 0.5 gives A
    // and any blend just after it starts from B.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

Gradient::Gradient() : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Color Gradient::Evaluate(float time) const
{
    Color color = Sample(colorKeys_, time, mode, Rgb);
    // Replaces whatever alpha the colour keys carried.
    color.a = Sample(alphaKeys_, time, mode, Alpha);
    return color;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    // Both lists are checked and sorted before either member is assigned.
    SortKeys(colorKeys, "colour");
    SortKeys(alphaKeys, "alpha");
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

void Gradient::Fields(FieldVisitor& v)
{
    v.Field("mode", mode);
    v.Field("colorKeys", colorKeys_);
    v.Field("alphaKeys", alphaKeys_);
}

void Gradient::AfterFieldsRead()
{
    if (mode != GradientMode::Blend && mode != GradientMode::Fixed)
        throw ContentError("mode " + std::to_string(static_cast<int>(mode)) + " is neither Blend nor Fixed");
    // Checking the counts first makes a bad file a ContentError; SetKeys would report the same
    // count as a ProgrammingError.
    RequireKeyCount("colorKeys", colorKeys_.size());
    RequireKeyCount("alphaKeys", alphaKeys_.size());
    SetKeys(std::move(colorKeys_), std::move(alphaKeys_));
}

} // namespace engine
