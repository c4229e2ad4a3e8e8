/*
 * Follows a Ref through unset, alive and destroyed states, then checks that conversion, comparison
 * and hashing all go by the object referred to.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

using engine::Ref;

namespace {
struct Service : engine::Object {
    int value = 5;
};
struct Special : Service {};
} // namespace

TEST(Ref, UnsetAndDestroyedReadDifferently)
{
    Ref<Service> unset;
    EXPECT_FALSE(unset.IsSet());
    EXPECT_FALSE(unset.IsAlive());

    auto service = std::make_unique<Service>();
    Ref<Service> ref(service.get());
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_EQ(5, ref->value);
    // Destroying the object leaves ref set but no longer alive, so Get gives null and -> throws,
    // just as it does for the unset one.
    service.reset();
    EXPECT_TRUE(ref.IsSet());
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(nullptr, ref.Get());
    EXPECT_TRUE(ref == nullptr);
    EXPECT_THROW((void)ref->value, engine::NullReferenceError);
    EXPECT_THROW((void)unset->value, engine::NullReferenceError);
}

TEST(Ref, ConvertsComparesAndHashesByIdentity)
{
    Special special;
    Service other;
    Ref<Special> derived(&special);
    Ref<Service> base = derived;
    EXPECT_TRUE(base == derived);
    EXPECT_FALSE(base == Ref<Service>(&other));
    EXPECT_TRUE(base.Is<Special>());
    EXPECT_TRUE(base.As<Special>().IsAlive());
    EXPECT_FALSE(Ref<Service>(&other).As<Special>().IsSet());
    std::unordered_set<Ref<Service>> set{base, Ref<Service>(&special), Ref<Service>(&other)};
    // Two of the three entries refer to special, so they collapse into one.
    EXPECT_EQ(2u, set.size());
}
