#pragma once

#include <cstdint>
#include <string>

namespace engine {
class FieldVisitor;
}

namespace Game {

// One upgrade row: its price curve and its multiplier per level.
struct ReinforcementData {
    static constexpr const char* PowerId = "Power";
    static constexpr const char* LifeId = "Life";

    void Fields(engine::FieldVisitor& v);
    // Authoring preview only: the multiplier at _debugLevel.
    void OnValidate();

    std::string Label;
    std::string Id;
    std::int32_t BasePrice = 100;
    float CostMultiplier = 1.5f;
    float CostExponent = 1.2f;
    double ReinforcementMultiplier = static_cast<double>(1.02f);
    std::int32_t _debugLevel = 0;
    double _debugMultiplier = 1.0;
};

} // namespace Game
