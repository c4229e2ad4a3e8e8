/*
 * Checks that ChunkPool lays objects made in turn side by side, correctly aligned, and hands out
 * freed places again, the last freed first.
 */
#include "engine/physics/ChunkPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// The alignment also rounds the size up to 64, so neighbours lie 64 bytes apart. The caller's
// counter tells how many objects are constructed and not yet destroyed.
struct alignas(64) Counted {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
};

} // namespace

TEST(ChunkPool, ObjectsMadeInTurnLieTogetherAndFreedPlacesAreReusedLastFirst)
{
    int alive = 0;
    ChunkPool<Counted> pool;
    std::vector<ChunkPool<Counted>::Ptr> made;
    for (int i = 0; i < 300; ++i) {
        made.push_back(pool.Make(alive));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.back().get()) % alignof(Counted), 0u);
    }
    EXPECT_EQ(alive, 300);
    EXPECT_EQ(reinterpret_cast<const char*>(made[1].get()) - reinterpret_cast<const char*>(made[0].get()),
              static_cast<std::ptrdiff_t>(sizeof(Counted)));

    Counted* second = made[1].get();
    Counted* third = made[2].get();
    made[1].reset();
    made[2].reset();
    EXPECT_EQ(alive, 298);
    // The temporary Ptr dies with this statement and frees the place again, so the next Make gets
    // it too.
    EXPECT_EQ(pool.Make(alive).get(), third);
    auto again = pool.Make(alive);
    EXPECT_EQ(again.get(), third) << "the place freed last is taken first, and again once freed";
    EXPECT_EQ(pool.Make(alive).get(), second);
    made.clear();
    again.reset();
    EXPECT_EQ(alive, 0);
}
