/*
 * Exercises an object pool that either copies a template under a root or adopts objects that
 * already exist. Copies are made in the constructor or by SpawnObjects, and a pick index shared by
 * both ways of picking walks round the list. PickObject takes the next entry whatever its state,
 * while PickObjectIterate looks for an inactive one. Destroying goes through the root's children
 * and leaves the pool's own list as it was.
 */
#include "game/utilities/GameObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "game/utilities/BezierSpline/Line.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Utilities::GameObjectPool;
using Utilities::Line;
using Pool = GameObjectPool<Line>;

namespace {

// A template of a marker at (0, 1, 0) and a root to pool its copies under.
class GameObjectPoolTest : public scene_test::SceneTest {
protected:
    std::unique_ptr<engine::Template> marker = engine::Template::Read(
        R"({ "name": "Marker", "components": [ { "type": "engine::Transform", "localPosition": [0, 1, 0] },
                                               { "type": "Utilities::Line", "p1": [1, 2, 3] } ] })",
        "Marker.json", nullptr);
    // Points into the template, so the marker has to be declared first and stay alive as long as
    // copies are made.
    Ref<Line> spawn = marker->Root().GetComponent<Line>();
    GameObject* root = GameObject::Create("pool");

    // Each pick moves the pool's index on, so the result depends on earlier picks.
    static std::vector<Line*> Picks(Pool& pool, int count)
    {
        std::vector<Line*> picks;
        for (int i = 0; i < count; ++i) {
            picks.push_back(pool.PickObject().Get());
        }
        return picks;
    }

    static Line* At(const Pool& pool, int index) { return pool.PoolObjects()[static_cast<std::size_t>(index)].Get(); }
};

} // namespace

TEST_F(GameObjectPoolTest, CopiesTheTemplateUnderTheRootAndHandsThemOutInTurn)
{
    std::vector<Line*> created;
    root->GetTransform()->SetPosition({5, 0, 0});
    Pool pool(spawn, 3, root->GetTransform(), [&created](Line* copy) { created.push_back(copy); });

    ASSERT_EQ(3u, pool.PoolObjects().size());
    EXPECT_EQ(3, pool.PoolNum());
    EXPECT_EQ(3, root->GetTransform()->ChildCount());
    EXPECT_EQ((std::vector<Line*>{At(pool, 0), At(pool, 1), At(pool, 2)}), created);
    EXPECT_EQ(root->GetTransform(), created[0]->GetTransform()->Parent());
    // The root stands at (5, 0, 0), yet the copy keeps the template's place in the world and is
    // not shifted by its parent.
    EXPECT_TRUE(Vector3(0, 1, 0).Equals(created[0]->GetTransform()->Position()));
    EXPECT_TRUE(Vector3(1, 2, 3).Equals(created[0]->p1));

    At(pool, 1)->GetGameObject()->SetActive(false);
    // The inactive copy 1 is still handed out in its turn, and the fourth pick wraps to copy 0.
    EXPECT_EQ((std::vector<Line*>{At(pool, 0), At(pool, 1), At(pool, 2), At(pool, 0)}), Picks(pool, 4));
}

TEST_F(GameObjectPoolTest, PickObjectIterateSkipsCopiesInUse)
{
    Pool pool(spawn, 4, root->GetTransform());
    At(pool, 2)->GetGameObject()->SetActive(false);
    // The looks at 0 and 1 find active copies, the third finds 2 and leaves the index at 3.
    EXPECT_EQ(At(pool, 2), pool.PickObjectIterate().Get());
    EXPECT_EQ(At(pool, 3), pool.PickObject().Get());

    // Every look advances the index: three looks over active copies from 0 leave it at 3.
    At(pool, 2)->GetGameObject()->SetActive(true);
    EXPECT_FALSE(pool.PickObjectIterate(3).IsSet());
    EXPECT_EQ(At(pool, 3), pool.PickObject().Get());
    // Without an argument the search ends after going round, so the next pick is copy 0 again.
    EXPECT_FALSE(pool.PickObjectIterate().IsSet());
    EXPECT_EQ(At(pool, 0), pool.PickObject().Get());
    EXPECT_FALSE(pool.PickObjectIterate(0).IsSet());
}

TEST_F(GameObjectPoolTest, SpawnObjectsAddsCopiesWithoutChangingPoolNum)
{
    Pool pool(spawn, 3, root->GetTransform());
    pool.SpawnObjects(2);
    EXPECT_EQ(5u, pool.PoolObjects().size());
    // PoolNum stays at the number given to the constructor; the size of the list is the real
    // count.
    EXPECT_EQ(3, pool.PoolNum());
    std::vector<int> indices;
    pool.Batch([&indices](Line*, int index) { indices.push_back(index); });
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), indices);
}

TEST_F(GameObjectPoolTest, DestroyObjectsTakesEveryChildOfTheRoot)
{
    Pool pool(spawn, 2, root->GetTransform());
    GameObject::Create("foreign", root->GetTransform());
    std::vector<Line*> disposed;
    pool.DestroyObjects([&disposed](Line* line) { disposed.push_back(line); });
    // The foreign child has no Line, so the callback gets null for it and must be ready for that.
    EXPECT_EQ((std::vector<Line*>{At(pool, 0), At(pool, 1), nullptr}), disposed);

    // Destruction takes effect at the end of the frame. Until then the children still exist, which
    // is why the pointers could be compared above.
    engine::Lifecycle::EndOfFrame();
    EXPECT_EQ(0, root->GetTransform()->ChildCount());
    // The list keeps its two entries as dead references, so its size says nothing about living
    // copies.
    EXPECT_EQ(2u, pool.PoolObjects().size());
    EXPECT_FALSE(pool.PoolObjects()[0].IsAlive());
}

TEST_F(GameObjectPoolTest, WithoutARootItHoldsNothing)
{
    Pool pool(spawn, 3);
    EXPECT_TRUE(pool.PoolObjects().empty());
    // On an empty pool PickObject returns an unset reference, while the calls that move the index
    // throw.
    EXPECT_FALSE(pool.PickObject().IsSet());
    EXPECT_THROW(pool.ShiftPickIndex(), engine::ProgrammingError);
    EXPECT_THROW(pool.PickObjectIterate(), engine::ProgrammingError);
}

TEST_F(GameObjectPoolTest, UiRootKeepsTheCopiesLocalLayout)
{
    GameObject* canvas = GameObject::CreateUI("canvas");
    canvas->GetTransform()->SetPosition({100, 0, 0});
    // The pool has to receive the root as a RectTransform here, the case in which copies keep
    // their local position and move with the parent.
    auto* rect = static_cast<engine::RectTransform*>(canvas->GetTransform());
    Pool pool(spawn, 2, rect);
    ASSERT_EQ(2u, pool.PoolObjects().size());
    EXPECT_EQ(rect, At(pool, 1)->GetTransform()->Parent());
    EXPECT_TRUE(Vector3(0, 1, 0).Equals(At(pool, 1)->GetTransform()->LocalPosition()));
}

TEST_F(GameObjectPoolTest, AdoptedObjectsArePlacedUnderTheParentAndReported)
{
    Line* first = GameObject::Create("first")->AddComponent<Line>();
    Line* second = GameObject::Create("second")->AddComponent<Line>();
    std::vector<Line*> created;
    Pool pool({first, second}, {0, 2, 0}, root->GetTransform(), [&created](Line* line) { created.push_back(line); });

    EXPECT_EQ((std::vector<Line*>{first, second}), created);
    EXPECT_EQ(0, pool.PoolNum());
    EXPECT_EQ(root->GetTransform(), second->GetTransform()->Parent());
    EXPECT_TRUE(Vector3(0, 2, 0).Equals(second->GetTransform()->LocalPosition()));
    EXPECT_EQ((std::vector<Line*>{first, second, first}), Picks(pool, 3));

    pool.SpawnObjects(2);
    // With adopted objects there is no template to copy, so SpawnObjects adds nothing.
    // DestroyObjects also spares them, although they are children of the root.
    pool.DestroyObjects();
    engine::Lifecycle::EndOfFrame();
    EXPECT_EQ(2u, pool.PoolObjects().size());
    EXPECT_TRUE(pool.PoolObjects()[1].IsAlive());
}
