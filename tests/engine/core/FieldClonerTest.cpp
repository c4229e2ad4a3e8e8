/*
 * Checks two users of the Fields methods that records provide: FieldCloner, which copies one
 * record into another while redirecting references, and FieldList, which reaches single fields by
 * name. The records nest, a node holding a vector of links, so that copying has to go through
 * values, an enum, references and a list of records.
 */
#include "engine/core/FieldCloner.h"

#include <gtest/gtest.h>

#include "engine/core/FieldList.h"
#include "engine/core/FieldVisitor.h"

using engine::FieldVisitor;
using engine::Object;
using engine::Ref;

namespace {

enum class Mood { Calm, Angry };

struct Link {
    std::string label;
    Ref<Object> target;

    void Fields(FieldVisitor& v)
    {
        v.Field("label", label);
        v.Field("target", target);
    }
};

struct Node {
    float weight = 0;
    Mood mood = Mood::Calm;
    Ref<Object> parent;
    std::vector<Link> links;

    void Fields(FieldVisitor& v)
    {
        v.Field("weight", weight);
        v.Field("mood", mood);
        v.Field("parent", parent);
        v.Field("links", links);
    }
};

} // namespace

TEST(FieldCloner, CopiesValuesAndRedirectsOnlyMappedReferences)
{
    Object inside, insideClone, outside;
    auto destroyed = std::make_unique<Object>();
    // Covers the three kinds of target: one in the remap, one outside it, and one destroyed before
    // the copy.
    Node source{2.5f, Mood::Angry, &inside, {{"in", &inside}, {"out", &outside}, {"gone", destroyed.get()}}};
    destroyed.reset();
    // The clone starts with one leftover link, which shows that copying replaces the list and does
    // not append: three links are expected, not four.
    Node clone{0, Mood::Calm, nullptr, {{"stale", &insideClone}}};

    const engine::FieldCloner::Remap remap = {{&inside, &insideClone}};
    engine::FieldCloner(remap).CopyRecord(source, clone);

    EXPECT_EQ(2.5f, clone.weight);
    EXPECT_EQ(Mood::Angry, clone.mood);
    EXPECT_EQ(&insideClone, clone.parent.Get());
    ASSERT_EQ(3u, clone.links.size());
    EXPECT_EQ("in", clone.links[0].label);
    EXPECT_EQ(&insideClone, clone.links[0].target.Get());
    EXPECT_EQ(&outside, clone.links[1].target.Get());
    // A reference to a destroyed object is copied as it is, still set but not alive, and so
    // remains distinct from one that was never set.
    EXPECT_TRUE(clone.links[2].target.IsSet());
    EXPECT_FALSE(clone.links[2].target.IsAlive());
}

TEST(FieldList, GetsAndSetsFieldsByName)
{
    Node node;
    engine::FieldList fields(node);
    fields.Get<float>("weight") = 4;
    fields.Get<Mood>("mood") = Mood::Angry;
    EXPECT_EQ(4, node.weight);
    EXPECT_EQ(Mood::Angry, node.mood);
    // The address comparison proves that Get hands out the field itself and not a copy.
    EXPECT_EQ(&node.links, &fields.Get<std::vector<Link>>("links"));
    // The type must match exactly, so a float field cannot be fetched as a double; an unknown name
    // fails the same way.
    EXPECT_THROW(fields.Get<double>("weight"), engine::ProgrammingError);
    EXPECT_THROW(fields.Get<float>("height"), engine::ProgrammingError);
}
