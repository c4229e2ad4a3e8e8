#pragma once

#include <string>

#include "game/progression/UIHitAnnotation.h"

namespace Game {

// A damage number, shown scaled by a random factor so that equal hits read differently.
class UIHitDamageAnnotation : public UIHitAnnotation {
public:
    // An integer text becomes ceil(m × value) for a random m in the adjust range; any other
    // text stays as it is.
    std::string ContentBuilder(const std::string& content) const override;

    void Fields(engine::FieldVisitor& v) override;

private:
    float _adjustValueMultiplierRandomMin = 0.8f;
    float _adjustValueMultiplierRandomMax = 1.2f;
};

} // namespace Game
