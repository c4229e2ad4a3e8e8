/*
 * Pins down the order in which Event calls its handlers and what happens when the subscriber list
 * changes while a raise is running. Handlers append to a string local to the test, so each
 * expected string spells out the calls in order. Some tests bind member functions of a recorder,
 * others subscribe lambdas that capture the log and sometimes the event itself, which lets a
 * handler add, remove, clear or destroy from inside its own call.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::Event;

namespace {

struct Recorder : engine::Object {
    std::string* log = nullptr;
    void OnA(int v) { *log += "A" + std::to_string(v); }
    void OnB(int v) { *log += "B" + std::to_string(v); }
};

} // namespace

TEST(Event, CallsInSubscriptionOrderAndTwiceWhenSubscribedTwice)
{
    std::string log;
    Recorder r;
    r.log = &log;
    Event<int> event;
    event.Subscribe(&r, &Recorder::OnA);
    event.Subscribe(&r, &Recorder::OnB);
    event.Subscribe(&r, &Recorder::OnA);
    event.Raise(1);
    EXPECT_EQ("A1B1A1", log);
}

TEST(Event, UnsubscribeRemovesTheLastSubscriptionOnly)
{
    std::string log;
    Recorder r;
    r.log = &log;
    Event<int> event;
    event.Subscribe(&r, &Recorder::OnA);
    event.Subscribe(&r, &Recorder::OnB);
    event.Subscribe(&r, &Recorder::OnA);
    // The list is A, B, A here. Dropping the last A leaves A, B and logs "A2B2"; dropping the
    // first would have logged "B2A2".
    event.Unsubscribe(&r, &Recorder::OnA);
    event.Raise(2);
    EXPECT_EQ("A2B2", log);
    event.Unsubscribe(&r, &Recorder::OnB);
    event.Unsubscribe(&r, &Recorder::OnB); // not subscribed any more: nothing happens
    log.clear();
    event.Raise(3);
    EXPECT_EQ("A3", log);
}

TEST(Event, HandlerThatUnsubscribesItselfDuringRaiseDoesNotDisturbTheOthers)
{
    std::string log;
    Event<> event;
    event.Subscribe([&] { log += "1"; });
    // Declared ahead of the lambda, which captures it by reference and reads it only during a
    // raise, when the assignment has already happened.
    Event<>::Token self = 0;
    self = event.Subscribe([&] {
        log += "2";
        event.Unsubscribe(self);
    });
    event.Subscribe([&] { log += "3"; });
    event.Raise();
    // The first raise logs "123" and the second "13", so removing handler 2 from within must not
    // make the first raise skip handler 3.
    event.Raise();
    EXPECT_EQ("12313", log);
}

TEST(Event, HandlersAddedDuringRaiseRunFromTheNextRaise)
{
    std::string log;
    Event<> event;
    event.Subscribe([&] {
        log += "a";
        event.Subscribe([&] { log += "b"; });
    });
    event.Raise();
    EXPECT_EQ("a", log);
    // Runs "a" and the one "b" added by the first raise. The "b" added now has to wait, so the log
    // ends in a single "b".
    event.Raise();
    EXPECT_EQ("aab", log);
}

TEST(Event, SkipsHandlersOfDestroyedOwnersAndClearRemovesAll)
{
    std::string log;
    auto dead = std::make_unique<Recorder>();
    Recorder alive;
    dead->log = &log;
    alive.log = &log;
    Event<int> event;
    event.Subscribe(dead.get(), &Recorder::OnA);
    // A lambda subscribed with an owner is dropped with that owner, just like a bound method;
    // otherwise "L" would show up in the log.
    event.Subscribe(dead.get(), [&](int) { log += "L"; });
    event.Subscribe(&alive, &Recorder::OnB);
    dead.reset();
    event.Raise(4);
    EXPECT_EQ("B4", log);
    event.Clear();
    EXPECT_TRUE(event.Empty());
    event.Raise(5); // no subscribers: nothing happens
    EXPECT_EQ("B4", log);
}

TEST(Event, RemovalsDuringARaiseTakeEffectInRaisesBegunAfterThem)
{
    std::string log;
    Event<int> event;
    Event<int>::Token third = 0;
    event.Subscribe([&](int depth) {
        log += "1";
        if (depth == 0) {
            event.Unsubscribe(third);
            EXPECT_EQ(2u, event.Count());
            // Trace: the outer raise logs "1", the nested one logs "12" without handler 3, then
            // "|" follows. The outer raise still carries on with "2" and "3", because it began
            // before the removal.
            event.Raise(1); // nested: begun after the removal
            log += "|";
        }
    });
    event.Subscribe([&](int) { log += "2"; });
    third = event.Subscribe([&](int) { log += "3"; });
    event.Raise(0);
    EXPECT_EQ("112|23", log);
    log.clear();
    event.Raise(1);
    EXPECT_EQ("12", log);
}

TEST(Event, ClearDuringARaiseLeavesItToFinishAndLaterRaisesEmpty)
{
    std::string log;
    Event<> event;
    event.Subscribe([&] {
        log += "a";
        event.Clear();
        // Subscribed after the clear but inside the same raise, so "n" is absent from "ab" and is
        // the sole handler of the next raise.
        event.Subscribe([&] { log += "n"; });
    });
    event.Subscribe([&] { log += "b"; });
    event.Raise();
    EXPECT_EQ("ab", log);
    EXPECT_EQ(1u, event.Count());
    event.Raise();
    EXPECT_EQ("abn", log);
}

TEST(Event, AHandlerMayDestroyTheEventItRunsFrom)
{
    std::string log;
    auto event = std::make_unique<Event<>>();
    event->Subscribe([&] {
        // The lambda goes on using its captured log after the event is gone, so a raise must keep
        // the running handler alive and must not touch the event afterwards. "late" is not called.
        event.reset();
        log += "gone";
    });
    event->Subscribe([&] { log += "late"; });
    event->Raise();
    EXPECT_EQ("gone", log);
}
