/*
 * Checks that the manager hides its children at the start and then shows one more on each call, in
 * child order. The second test covers a manager that has no children to show.
 */
#include "game/utilities/ChildActivationStackManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/CreationBatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/SceneTest.h"

using engine::GameObject;
using Utilities::ChildActivationStackManager;

namespace {
class ChildActivationStackManagerTest : public scene_test::SceneTest {};
} // namespace

TEST_F(ChildActivationStackManagerTest, HidesItsChildrenThenShowsThemInTurnStoppingAtTheLast)
{
    ChildActivationStackManager* manager = nullptr;
    GameObject* children[3] = {};
    {
        // The batch spans the whole build and closes with this block, before the first check. The
        // manager is added last, when its three children are already in place.
        const engine::CreationBatch batch;
        GameObject* root = GameObject::Create("stack");
        for (int i = 0; i < 3; ++i) {
            children[i] = GameObject::Create("child" + std::to_string(i), root->GetTransform());
        }
        manager = root->AddComponent<ChildActivationStackManager>();
    }
    ASSERT_EQ(3, manager->PoolCount());
    for (GameObject* child : children) {
        EXPECT_FALSE(child->ActiveSelf());
    }
    EXPECT_EQ(children[0], manager->ActivateNext());
    EXPECT_EQ(children[1], manager->ActivateNext());
    EXPECT_EQ(children[2], manager->ActivateNext());
    // A call past the end returns the last child again; it neither gives null nor starts over at
    // the first.
    EXPECT_EQ(children[2], manager->ActivateNext());
    for (GameObject* child : children) {
        EXPECT_TRUE(child->ActiveSelf());
    }
}

TEST_F(ChildActivationStackManagerTest, ActivateNextWithoutChildrenIsAProgrammingError)
{
    // An empty pool has no last child to fall back on, so the call throws instead of returning
    // null.
    auto* manager = GameObject::Create("empty")->AddComponent<ChildActivationStackManager>();
    EXPECT_THROW(manager->ActivateNext(), engine::ProgrammingError);
}
