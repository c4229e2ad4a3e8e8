#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/behaviours/UI/UIButtonBase.h"

namespace Game {

// One upgrade of the upgrade window: its label, level and price. It stays clickable when the
// player cannot pay; the price only turns red.
class UIReinforcementButton : public Utilities::UIButtonBase {
public:
    const std::string& Id() const { return _id; }
    std::int32_t Price() const { return _price; }

    void SetPrice(std::int32_t price);
    void SetLabel(const std::string& label);
    // Shown one up: level 0 reads "Lv.1".
    void SetLevel(std::int32_t level);
    using UIButtonBase::ManualUpdate;
    void ManualUpdate(std::int64_t money);

    void Fields(engine::FieldVisitor& v) override;

private:
    std::string _id;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _labelText;
    engine::Ref<engine::Text> _levelText;
    std::int32_t _price = 0;
};

} // namespace Game
