/*
 * Provides a store whose start ignores the item list and sets the Error state, after which CoBuy
 * ends at once without a purchase.
 */
#include "game/hypercasual/Store.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Wait.h"

namespace Vornik::HyperCasual {

void Store::ManualStart(const std::vector<Item>&, std::function<void(const Result&)> onPurchaseComplete,
                        bool consumeAllForDebug)
{
    engine::Log::Message(std::string("Store.ManualStart consumeDebug=") + (consumeAllForDebug ? "true" : "false"));
    // The parameter hides the field of the same name, hence this->; the callback is stored here,
    // not called.
    this->onPurchaseComplete = std::move(onPurchaseComplete);
    state = State::Error;
}

engine::Routine Store::CoBuy(std::string)
{
    // Cleared before the state check, so an early return also reports failure.
    LastPurchaseSucceeded = false;
    if (state != State::Ready) {
        co_return;
    }
    while (state == State::Busy) {
        co_await engine::NextFrame();
    }
}

const Store::Item* Store::GetItem(const std::string& id) const
{
    if (!items) {
        return nullptr;
    }
    const auto found = items->find(id);
    // The pointer refers into items and is valid only while that entry exists.
    return found == items->end() ? nullptr : &found->second;
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::Store);
