/*
 * Checks that a started Store ends in the error state with no items and that buying from it fails
 * without waiting.
 */
#include "game/hypercasual/Store.h"

#include <gtest/gtest.h>

#include "KitTest.h"
#include "engine/routine/RoutineScheduler.h"

using Vornik::HyperCasual::Store;

namespace {

class StoreTest : public kit_test::KitTest {};

} // namespace

TEST_F(StoreTest, AStartedStoreOffersNothingAndFailsEveryPurchaseAtOnce)
{
    auto* store = engine::GameObject::Create("Store")->AddComponent<Store>();
    bool completed = false;
    store->ManualStart({Store::Item("gem", true)}, [&](const Store::Result&) { completed = true; }, false);
    EXPECT_EQ(Store::State::Error, store->CurrentState());
    EXPECT_FALSE(store->ItemsReady());
    EXPECT_TRUE(store->Busy());
    EXPECT_EQ(nullptr, store->GetItem("gem"));

    // Set to true first, so that the false read below can only come from CoBuy.
    store->LastPurchaseSucceeded = true;
    bool ended = false;
    engine::StartRoutine(*store, [](Store& buying, bool& done) -> engine::Routine {
        co_await buying.CoBuy("gem");
        done = true;
    }(*store, ended));
    // No frame has run since StartRoutine, so the purchase must have ended inside that call.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(store->LastPurchaseSucceeded);
    EXPECT_FALSE(completed);
}
