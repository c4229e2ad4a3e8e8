#pragma once

#include <functional>
#include <string>

#include "game/hypercasual/OfferButton.h"

namespace engine {
class Text;
}

namespace Vornik::HyperCasual {

class Store;

// Shows a store item's price and reports presses with its index; greyed with a loading icon
// while the store has no price for it.
class PurchaseButton : public OfferButton {
public:
    engine::Ref<engine::Text> priceText;
    std::string Id;
    int Index = 0;

    void Fields(engine::FieldVisitor& v) override;

    void ManualStart(std::function<void(int)> fire, Store* itemStore, std::string id, int index,
                     SoundManager* sounds);
    void ManualUpdate(float deltaTime);

protected:
    void InvokeOnFire() override;

private:
    std::function<void(int)> onFire;
    engine::Ref<Store> store;
};

} // namespace Vornik::HyperCasual
