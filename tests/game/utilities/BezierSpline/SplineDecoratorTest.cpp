/*
 * Checks that a decorator fills a spline with evenly spaced copies of its items, added as its own
 * children. The number of copies is the frequency times the number of items, and the spacing
 * depends on whether the spline is closed.
 */
#include "game/utilities/BezierSpline/SplineDecorator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "game/utilities/BezierSpline/Line.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Utilities::BezierSpline;
using Utilities::Line;
using Utilities::SplineDecorator;

namespace {

// A straight spline from (1, 0, 0) to (4, 0, 0) and two items to place along it.
class SplineDecoratorTest : public scene_test::SceneTest {
protected:
    BezierSpline* spline = GameObject::Create("spline")->AddComponent<BezierSpline>();
    Line* a = GameObject::Create("A")->AddComponent<Line>();
    Line* b = GameObject::Create("B")->AddComponent<Line>();

    // A decorator created once its fields are set.
    Transform* Decorate(int frequency, bool lookForward)
    {
        GameObject* object = GameObject::Create("decorator");
        // Kept inactive while the component is added and filled in, because the copies are placed
        // when the object becomes active; with an active object that would happen before the
        // fields are set.
        object->SetActive(false);
        auto* decorator = object->AddComponent<SplineDecorator>();
        decorator->spline = spline;
        decorator->frequency = frequency;
        decorator->lookForward = lookForward;
        decorator->items = {a, b};
        object->SetActive(true);
        return object->GetTransform();
    }
};

} // namespace

TEST_F(SplineDecoratorTest, PlacesRoundsOfItemsFromTheStartToTheEnd)
{
    // Two rounds of two items give four copies at t = 0, 1/3, 2/3 and 1, which on this line of
    // length 3 are x = 1, 2, 3 and 4.
    const Transform* decorator = Decorate(2, true);
    ASSERT_EQ(4, decorator->ChildCount());
    const char* names[] = {"A(Clone)", "B(Clone)", "A(Clone)", "B(Clone)"};
    for (int i = 0; i < 4; ++i) {
        const Transform* copy = decorator->GetChild(i);
        EXPECT_EQ(names[i], copy->Name());
        EXPECT_TRUE(Near(copy->Position(), {1.0f + static_cast<float>(i), 0, 0}, 1e-5f)) << i;
        EXPECT_TRUE(Near(copy->Forward(), {1, 0, 0}));
    }
}

TEST_F(SplineDecoratorTest, LoopingSplineLeavesTheEndFreeAndNoFrequencyPlacesNothing)
{
    // On a closed spline t = 1 is the same place as t = 0, so the step is 1/2 for two copies and
    // not 1. Otherwise the second copy would land on the first.
    spline->SetLoop(true);
    const Transform* decorator = Decorate(1, false);
    ASSERT_EQ(2, decorator->ChildCount());
    EXPECT_TRUE(Near(decorator->GetChild(1)->Position(), spline->GetPoint(0.5f)));
    // A frequency of 0 is accepted and simply leaves the decorator without children.
    EXPECT_EQ(0, Decorate(0, false)->ChildCount());
}
