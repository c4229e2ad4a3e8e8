#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Vornik::HyperCasual {

// In-app purchases without a backend: once started the store is in its error state, offers
// no items, and every purchase fails at once.
class Store : public engine::Behaviour {
public:
    enum class State { NotInitialized = 0, Initializing = 1, Error = 2, Busy = 3, Ready = 4 };

    struct Item {
        Item(std::string id, bool consumable) : id(std::move(id)), consumable(consumable) {}

        std::string id;
        bool consumable;
        std::string title;
        std::string priceString;
        // The store's decimal price; no purchase path needs more than a double's digits.
        double localizedPrice = 0.0;
        std::string currencyCode;
    };

    struct Result {
        std::optional<Item> item;
        bool succeeded = false;
        bool newlyPurchased = false;
    };

    bool LastPurchaseSucceeded = false;

    void ManualStart(const std::vector<Item>& items, std::function<void(const Result&)> onPurchaseComplete,
                     bool consumeAllForDebug);
    bool ItemsReady() const { return items.has_value(); }
    bool Busy() const { return state != State::Ready; }
    State CurrentState() const { return state; }
    engine::Routine CoBuy(std::string id);
    const Item* GetItem(const std::string& id) const;

private:
    State state = State::NotInitialized;
    std::optional<std::map<std::string, Item>> items;
    std::function<void(const Result&)> onPurchaseComplete;
};

} // namespace Vornik::HyperCasual
