/*
 * Checks the helpers that search, destroy, tag and place objects in a scene tree, plus the layer
 * mask test. The fixture builds a three-level chain and one object outside it, and tests add
 * marker components or further children where they need them. Searches upward differ in whether
 * they include the starting object and how many objects they may test; searches downward differ in
 * depth and in whether the start counts. Ordinary destruction takes effect only at the end of the
 * frame, so tests must step the lifecycle to see it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MathExpect.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneTest.h"
#include "game/utilities/ComponentUtilities.h"
#include "game/utilities/GameObjectUtilities.h"
#include "game/utilities/LayerUtilities.h"
#include "game/utilities/TransformUtilities.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Utilities::ComponentUtilities;
using Utilities::GameObjectUtilities;
using Utilities::LayerUtilities;
using Utilities::TransformUtilities;

namespace {

// Carries no data; its presence on an object is what the searches look for.
struct Marker : engine::Component {};

// root > middle > leaf, each without components unless a test adds them.
class SceneHelpersTest : public scene_test::SceneTest {
protected:
    // Members are initialised in declaration order, so each parent exists before the child that is
    // attached to it.
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", root->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", middle->GetTransform());
    // Outside the tree; the searches start by overwriting their result with null.
    Marker* stray = GameObject::Create("stray")->AddComponent<Marker>();

    bool FindsFromLeaf(bool checkSelf, int checkNum)
    {
        // Starting from a marker outside the tree exposes a search that reports success without
        // writing its result.
        Marker* found = stray;
        const bool result = GameObjectUtilities::TryGetComponentInParent(leaf, found, checkSelf, checkNum);
        // Success must come with a marker that is neither null nor the initial one.
        EXPECT_EQ(result, found != nullptr && found != stray);
        return result;
    }
};

} // namespace

TEST_F(SceneHelpersTest, TryGetComponentInParentPrefersTheNearestAndReachesTheRoot)
{
    Marker* onRoot = root->AddComponent<Marker>();
    Marker* found = nullptr;
    EXPECT_TRUE(GameObjectUtilities::TryGetComponentInParent(leaf, found, true));
    EXPECT_EQ(onRoot, found);

    Marker* onLeaf = leaf->AddComponent<Marker>();
    EXPECT_TRUE(GameObjectUtilities::TryGetComponentInParent(leaf, found, true));
    EXPECT_EQ(onLeaf, found);
    // Without the self check the search starts at middle, which has no marker, and goes on to root
    // although leaf has one.
    EXPECT_TRUE(GameObjectUtilities::TryGetComponentInParent(leaf, found, false));
    EXPECT_EQ(onRoot, found);
}

TEST_F(SceneHelpersTest, TryGetComponentInParentTestsAtMostCheckNumObjects)
{
    struct Case {
        GameObject* holder;
        bool checkSelf;
        int checkNum;
        bool found;
    };
    // With the self check leaf is the first object counted, so 2 reaches middle but not root;
    // without it, 2 covers middle and root. Leaf itself is tested even at 0, and -1 removes the
    // limit.
    const Case cases[] = {
        {middle, true, 2, true},  {root, true, 2, false},  {middle, true, 1, false}, {middle, true, 0, false},
        {leaf, true, 0, true},    {root, false, 2, true},  {root, false, 1, false},  {root, true, -1, true},
    };
    for (const Case& c : cases) {
        Marker* marker = c.holder->AddComponent<Marker>();
        EXPECT_EQ(c.found, FindsFromLeaf(c.checkSelf, c.checkNum))
            << c.holder->Name() << " checkSelf " << c.checkSelf << " checkNum " << c.checkNum;
        // Must go at once, since a marker left until the end of the frame would be found by the
        // next case.
        engine::DestroyImmediate(marker);
    }
}

TEST_F(SceneHelpersTest, TryGetComponentInParentWithoutSelfOnARootIsFalse)
{
    root->AddComponent<Marker>();
    Marker* found = stray;
    // Root has a marker, but it is excluded and there is no parent to try. The result is still
    // overwritten, so the stray marker does not survive.
    EXPECT_FALSE(GameObjectUtilities::TryGetComponentInParent(root, found, false));
    EXPECT_EQ(nullptr, found);
    EXPECT_THROW(GameObjectUtilities::TryGetComponentInParent<Marker>(nullptr, found, true),
                 engine::NullReferenceError);
}

TEST_F(SceneHelpersTest, FindInParentsReturnsTheOwnBeforeAnAncestors)
{
    EXPECT_EQ(nullptr, ComponentUtilities::FindInParents<Marker>(leaf->GetTransform()));
    Marker* onRoot = root->AddComponent<Marker>();
    EXPECT_EQ(onRoot, ComponentUtilities::FindInParents<Marker>(leaf->GetTransform()));
    Marker* onMiddle = middle->AddComponent<Marker>();
    // The search begins at the given transform itself, so middle's marker wins over root's.
    EXPECT_EQ(onMiddle, ComponentUtilities::FindInParents<Marker>(middle->GetTransform()));
}

TEST_F(SceneHelpersTest, FilterComponentsSkipsObjectsWithoutOne)
{
    Marker* a = root->AddComponent<Marker>();
    Marker* b = leaf->AddComponent<Marker>();
    const std::vector<GameObject*> objects{leaf, middle, root};
    // The output follows the input order, leaf before root, and middle leaves no null entry
    // behind.
    EXPECT_EQ((std::vector<Marker*>{b, a}), GameObjectUtilities::FilterComponents<Marker>(objects));
}

TEST_F(SceneHelpersTest, RecursiveSearchesTestEachChildBeforeItsSiblings)
{
    // root > [A > X, X]
    GameObject* a = GameObject::Create("A", root->GetTransform());
    GameObject* deepX = GameObject::Create("X", a->GetTransform());
    GameObject::Create("X", root->GetTransform());

    // The deeper X wins, because A's whole branch is searched before A's sibling named X.
    EXPECT_EQ(deepX, GameObjectUtilities::RecursiveFindChild(root, "X"));
    EXPECT_EQ(deepX->GetTransform(), TransformUtilities::RecursiveFindChild(root->GetTransform(), "X"));
    // The GameObject version tests the starting object too, while the Transform version needs the
    // WithSelf variant for that.
    EXPECT_EQ(root, GameObjectUtilities::RecursiveFindChild(root, "root"));
    EXPECT_EQ(nullptr, TransformUtilities::RecursiveFindChild(root->GetTransform(), "root"));
    EXPECT_EQ(root->GetTransform(), TransformUtilities::RecursiveFindChildWithSelf(root->GetTransform(), "root"));
    EXPECT_EQ(leaf->GetTransform(), TransformUtilities::RecursiveFindChildWithSelf(root->GetTransform(), "leaf"));
    // Names are matched case-sensitively.
    EXPECT_EQ(nullptr, GameObjectUtilities::RecursiveFindChild(root, "x"));
}

TEST_F(SceneHelpersTest, DirectChildSearchesDoNotLookDeeper)
{
    // Leaf carries the same tag two levels down, so a search that went deeper would reach it
    // through middle, the first child, before the direct child.
    leaf->SetTag("Player");
    GameObject* tagged = GameObject::Create("tagged", root->GetTransform());
    tagged->SetTag("Player");
    EXPECT_EQ(middle, GameObjectUtilities::FindChild(root, "middle"));
    EXPECT_EQ(nullptr, GameObjectUtilities::FindChild(root, "leaf"));
    EXPECT_EQ(tagged, GameObjectUtilities::FindChildByTag(root, "Player"));
    // Leaf is a direct child of middle here, so only the different case of the tag keeps it from
    // matching.
    EXPECT_EQ(nullptr, GameObjectUtilities::FindChildByTag(middle, "player"));
}

TEST_F(SceneHelpersTest, DestroyChildrenTakesEveryDirectChildAtTheEndOfTheFrame)
{
    GameObject::Create("second", root->GetTransform());
    GameObjectUtilities::DestroyChildren(root);
    // Middle and second still count as children until the frame ends, so code running in the same
    // frame can still see them.
    EXPECT_EQ(2, root->GetTransform()->ChildCount());
    engine::Lifecycle::EndOfFrame();
    EXPECT_EQ(0, root->GetTransform()->ChildCount());

    GameObjectUtilities::SetUntagged(root);
    EXPECT_EQ("Untagged", root->Tag());
}

TEST_F(SceneHelpersTest, AddLocalIdentityPlacesTheTargetAtTheParentsOrigin)
{
    Transform* parent = root->GetTransform();
    // A moved, turned and scaled parent makes local and world values differ, so mixing them up
    // would show.
    parent->SetPosition({1, 2, 3});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* target = GameObject::Create("spawned")->GetTransform();
    target->SetPosition({-5, 4, 9});
    target->SetRotation(Quaternion::Euler(30, 10, 0));
    target->SetLocalScale({3, 1, 1});

    // Local position, rotation and scale are reset after attaching, so in world space the target
    // takes the parent's position and rotation, and its old transform is dropped.
    TransformUtilities::AddLocalIdentity(target, parent);
    EXPECT_EQ(parent, target->Parent());
    EXPECT_TRUE(Near(target->Position(), {1, 2, 3}));
    EXPECT_TRUE(Vector3::one.Equals(target->LocalScale()));
    EXPECT_TRUE(SameRotation(target->Rotation(), parent->Rotation()));

    // The offset gives the next call something to reset; without a parent, local zero is also the
    // world origin.
    target->SetLocalPosition({1, 0, 0});
    TransformUtilities::AddLocalIdentity(target, nullptr);
    EXPECT_EQ(nullptr, target->Parent());
    EXPECT_TRUE(Vector3::zero.Equals(target->Position()));
}

TEST_F(SceneHelpersTest, SetLossyScaleReachesTheWantedWorldScale)
{
    // Uneven scales check each axis separately: local = wanted / parent gives 1 / 2, 2 / 4 and 3 /
    // 0.5, hence (0.5, 0.5, 6). The target's earlier local scale must play no part.
    root->GetTransform()->SetLocalScale({2, 4, 0.5f});
    Transform* target = middle->GetTransform();
    target->SetLocalScale({3, 1, 1});
    TransformUtilities::SetLossyScale(target, {1, 2, 3});
    EXPECT_TRUE(Near(target->LossyScale(), {1, 2, 3}));
    EXPECT_TRUE(Near(target->LocalScale(), {0.5f, 0.5f, 6}));

    TransformUtilities::AddLocalPosition(target, {1, 2, 3});
    // The second call adds to the first and does not replace it: (1, 2, 3) + (1, 0, 0) = (2, 2,
    // 3).
    TransformUtilities::AddLocalPosition(target, {1, 0, 0});
    EXPECT_TRUE(Vector3(2, 2, 3).Equals(target->LocalPosition()));
}

TEST(LayerUtilities, IsLayerInLayerMaskUsesTheLowFiveBitsOfTheLayer)
{
    struct Case {
        int layer;
        std::int32_t mask;
        bool inMask;
    };
    // The layer wraps modulo 32: 40 becomes 8 and -1 becomes 31. INT32_MIN has only bit 31 set,
    // which checks that the sign bit works as an ordinary layer.
    const Case cases[] = {
        {8, 1 << 8, true}, {8, 1 << 9, false}, {40, 1 << 8, true}, {31, INT32_MIN, true}, {-1, INT32_MIN, true},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inMask, LayerUtilities::IsLayerInLayerMask(c.layer, c.mask)) << c.layer << " in " << c.mask;
    }
}
