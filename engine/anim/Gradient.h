#pragma once

#include <vector>

#include "engine/anim/GradientAlphaKey.h"
#include "engine/anim/GradientColorKey.h"
#include "engine/anim/GradientMode.h"
#include "engine/core/Color.h"

namespace engine {

class FieldVisitor;

// A colour over 0..1 from up to eight colour keys (r, g, b) and up to eight alpha keys, each
// sorted by time and evaluated on its own. Blend interpolates linearly between keys and holds
// the end keys outside them; Fixed gives the first key whose time is at or after t, and the last
// key beyond. The default is white, alpha 1, from 0 to 1.
class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    GradientMode mode = GradientMode::Blend;

    Gradient();

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Each list needs 1 to kMaxKeys keys with times that are not NaN; they are sorted stably by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // The serialized form: {"mode": "Blend" | "Fixed", "colorKeys": [{"color": [r, g, b, a], "time"}],
    // "alphaKeys": [{"alpha", "time"}]}.
    void Fields(FieldVisitor& v);
    // Sorts the keys a file gave; throws ContentError unless each list has 1 to kMaxKeys keys.
    void AfterFieldsRead();

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace engine
