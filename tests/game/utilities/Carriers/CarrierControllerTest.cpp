/*
 * Builds small object trees, writes a carrier's fields by name, calls the carrier directly and
 * checks what happens to its bodies. The typed tests run once per physics mode, and the mode
 * parameter from CarrierTestBodies.h supplies the body type, the field suffix and the calls that
 * differ. The force tests follow the caller's order: ManualFixedUpdate opens the step, Move may
 * push the anchor, and a physics step then turns the force into velocity. The rest covers depth in
 * 2D, the search for a carrier up the parents, the proxy target and the lock.
 */
#include "game/utilities/Carriers/CarrierController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CarrierTestBodies.h"
#include "engine/core/Destroy.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "game/utilities/Carriers/SelectingInfo.h"
#include "game/utilities/LogCapture.h"

using Carriers::CarrierController;
using carrier_test::FieldOf;
using carrier_test::kStep;
using carrier_test::ModeFieldOf;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// The fixture has no state of its own. The mode arrives as TypeParam, so a test that should hold
// in 3D and 2D is written once.
template <class Dimensions>
class CarrierInBothModes : public scene_test::SceneTest {};

using BothModes = testing::Types<carrier_test::ThreeDimensions, carrier_test::TwoDimensions>;
TYPED_TEST_SUITE(CarrierInBothModes, BothModes);

} // namespace

// The root has no body and stays on layer 0, as does the body outside the tree. The inactive body
// is passed over too, so it keeps Discrete and layer 0.
TYPED_TEST(CarrierInBothModes, InitializeSetsDetectionAndLayersOfTheActiveBodiesUnderTheRoot)
{
    using Body = typename TypeParam::Body;
    CarrierController* carrier = carrier_test::AddCarrier<TypeParam>("Carrier");
    engine::Transform* root = carrier->GetTransform();
    Body* hips = TypeParam::AddBody("Hips", {}, root);
    Body* grip = TypeParam::AddBody("Grip", {}, hips->GetTransform());
    Body* limb = TypeParam::AddBody("Limb", {}, hips->GetTransform());
    Body* hidden = TypeParam::AddBody("Hidden", {}, hips->GetTransform());
    hidden->GetGameObject()->SetActive(false);
    Body* outsider = TypeParam::AddBody("Outsider", {});
    // The two layers differ from each other and from the default 0, so each check shows which rule
    // touched an object.
    FieldOf<std::int32_t>(carrier, "_physicsLayer") = 8;
    FieldOf<std::int32_t>(carrier, "_physicsChildLayer") = 9;
    const auto continuous = TypeParam::DetectionMode::Continuous;
    ModeFieldOf<TypeParam, typename TypeParam::DetectionMode>(carrier, "_collisionDetectionMode") = continuous;
    // The ray cast body sits inside the physics root's tree, so both layer rules could claim it.
    // The checks below want 8 on it and 9 on the other active bodies, which means its own layer
    // must win.
    ModeFieldOf<TypeParam, Ref<Body>>(carrier, "_raycastRigidbody") = grip;
    ModeFieldOf<TypeParam, Ref<Body>>(carrier, "_physicsRootRigidbody") = hips;

    carrier->Initialize();

    // The comparison covers order as well: the parent comes before its children, and the children
    // follow in the order they were added.
    const std::vector<Ref<Body>> expectedBodies{hips, grip, limb};
    EXPECT_EQ(expectedBodies, (ModeFieldOf<TypeParam, std::vector<Ref<Body>>>(carrier, "_rigidbodies")));
    for (const Body* body : {hips, grip, limb}) {
        EXPECT_EQ(continuous, TypeParam::DetectionOf(body)) << body->Name();
    }
    EXPECT_EQ(TypeParam::DetectionMode::Discrete, TypeParam::DetectionOf(hidden));
    EXPECT_EQ(8, grip->GetGameObject()->Layer());
    EXPECT_EQ(9, hips->GetGameObject()->Layer());
    EXPECT_EQ(9, limb->GetGameObject()->Layer());
    EXPECT_EQ(0, hidden->GetGameObject()->Layer());
    EXPECT_EQ(0, outsider->GetGameObject()->Layer());
    EXPECT_EQ(0, root->GetGameObject()->Layer());
}

// Distances run from the given point to the candidates in list order, and an empty list gives
// null.
TYPED_TEST(CarrierInBothModes, PicksTheNearestCandidateTheEarlierOfATieAndPassesOverDestroyedOnes)
{
    using Body = typename TypeParam::Body;
    CarrierController* carrier = carrier_test::AddCarrier<TypeParam>("Carrier");
    Body* right = TypeParam::AddBody("Right", {1, 0, 0});
    Body* left = TypeParam::AddBody("Left", {-1, 0, 0});
    Body* far = TypeParam::AddBody("Far", {5, 0, 0});
    EXPECT_EQ(nullptr, TypeParam::Pick(carrier, {}));

    ModeFieldOf<TypeParam, std::vector<Ref<Body>>>(carrier, "_carrieableRigidbodies") = {right, left, far};
    const struct {
        Vector3 point;
        // At the origin both near bodies are 1 away, and at (0, 3, 0) both are the square root of
        // 10 away, so the earlier one, right, wins. At x = -0.1 left is 0.9 away against 1.1, and
        // at x = 3.5 far is 1.5 away against 2.5 for right.
        Body* expected;
    } cases[] = {{{0, 0, 0}, right}, {{0, 3, 0}, right}, {{-0.1f, 0, 0}, left}, {{3.5f, 0, 0}, far}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, TypeParam::Pick(carrier, c.point)) << c.point;
    }

    // The destroyed body stays in the candidate list as a dead reference and has to be skipped. Of
    // the two left, left is 1 away from the origin and far is 5.
    engine::DestroyImmediate(right->GetGameObject());
    EXPECT_EQ(left, TypeParam::Pick(carrier, {}));
}

namespace {

// One run of the force gate: its settings, the strength of each move in order, and which of those
// moves should get through. The applied string needs one digit for each magnitude.
struct GateCase {
    const char* name;
    bool gateEnabled;
    float limitDuration;
    std::vector<float> magnitudes;
    // '1' for each move that applied its force.
    std::string applied;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

// The expected strings fit a total that starts at 1 and gains one step of 0.02 for each strong
// force, and a gate that opens once the total passes the limit. With a limit of 1.0 the first
// strong force gives 1.02 and opens it. With 1.05 the totals are 1.02, 1.04 and 1.06, so the third
// strong force opens it, which is the fourth move. The weak force in between neither adds to the
// total nor resets it.
const GateCase kGateCases[] = {
    {"WithoutTheGateEveryMoveApplies", false, 1.0f, {50, 150}, "11"},
    {"TheFirstStrongForceOpensTheGateForGood", true, 1.0f, {50, 150, 50}, "011"},
    {"AForceAtTheThresholdIsNotStrong", true, 1.0f, {100, 100.5f}, "01"},
    {"StrongForcesAddTheirStepsUntilPastTheLimit", true, 1.05f, {150, 50, 150, 150, 50}, "00011"},
};

class CarrierForceGate : public scene_test::SceneTest, public testing::WithParamInterface<GateCase> {};

} // namespace

// Each move is judged twice: by the attack flag, which tells whether the carrier took the push,
// and by the velocity the anchor gained. The two must agree, so a force applied behind a closed
// gate fails just as a missing one does.
TEST_P(CarrierForceGate, MovesApplyTheirScaledForceOnceTheGateIsOpen)
{
    const GateCase& c = GetParam();
    constexpr float kMass = 2.0f;
    // The multiplier scales the applied force but not the strength that the gate compares. A force
    // of 100 would be 150 after scaling, yet the threshold case still expects it to count as weak.
    constexpr float kMultiplier = 1.5f;
    CarrierController* carrier = carrier_test::AddCarrier<carrier_test::ThreeDimensions>("Carrier");
    engine::Rigidbody* anchor = carrier_test::ThreeDimensions::AddBody("Anchor", {}, carrier->GetTransform());
    anchor->SetMass(kMass);
    FieldOf<Ref<engine::Rigidbody>>(carrier, "_mainAnchor") = anchor;
    FieldOf<bool>(carrier, "_allowAccForceMagEnabled") = c.gateEnabled;
    FieldOf<float>(carrier, "_allowAccForceMagLimitDuration") = c.limitDuration;
    // With this on, AllowAttack follows the pushes, which lets the loop use it as a sign that Move
    // applied its force.
    FieldOf<bool>(carrier, "_allowAttackOnlyControledEnabled") = true;
    carrier->SetForceMultiplier(kMultiplier);

    std::string applied;
    for (const float magnitude : c.magnitudes) {
        // This has to come before Move in each step, as it drops the flag that the previous push
        // raised. The check below would fail on the second of two applied moves without it.
        carrier->ManualFixedUpdate();
        EXPECT_FALSE(carrier->AllowAttack());
        // Along (3, 0, 4), so that a force of 100 is exactly 100 strong.
        const Vector3 force = Vector3{3, 0, 4} * (magnitude / 5.0f);
        // Velocity builds up over the moves, so the gain is measured against the value just before
        // this one.
        const Vector3 before = anchor->Velocity();
        carrier->Move(force);
        const bool allowAttack = carrier->AllowAttack();
        carrier_test::ThreeDimensions::Step();
        const Vector3 gained = anchor->Velocity() - before;
        applied += allowAttack ? '1' : '0';
        // Velocity gained is force times multiplier times step over mass. A move of 150 has the
        // force (90, 0, 120), and the factor 1.5 * 0.02 / 2 = 0.015 makes that (1.35, 0, 1.8).
        const Vector3 expected = allowAttack ? force * (kMultiplier * kStep / kMass) : Vector3::zero;
        EXPECT_TRUE(Near(gained, expected, 1e-3f)) << "the move of " << magnitude;
    }
    EXPECT_EQ(c.applied, applied);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CarrierForceGate, testing::ValuesIn(kGateCases),
                         [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

namespace {
class CarrierController2D : public scene_test::SceneTest {};
} // namespace

// The anchor is placed at z = 5 so that any depth leaking into a result shows up.
TEST_F(CarrierController2D, IgnoresDepthInItsForcesAndPositions)
{
    using Dimensions = carrier_test::TwoDimensions;
    CarrierController* carrier = carrier_test::AddCarrier<Dimensions>("Carrier");
    engine::Rigidbody2D* anchor = Dimensions::AddBody("Anchor", {1, 2, 5}, carrier->GetTransform());
    FieldOf<Ref<engine::Rigidbody2D>>(carrier, "_mainAnchor2D") = anchor;

    // Both ways of asking for the anchor's position report z as 0, although the transform itself
    // is at 5.
    EXPECT_TRUE(Near(carrier->MainAnchorPosition(), {1, 2, 0}));
    EXPECT_TRUE(Near(Carriers::SelectingInfo(carrier, nullptr, anchor).MovableAnchorPosition(), {1, 2, 0}));

    // A force along z alone must do nothing: the body gains no velocity and its transform keeps
    // its depth.
    carrier->Move({0, 0, 500});
    Dimensions::Step();
    EXPECT_TRUE(Near(Dimensions::VelocityOf(anchor), Vector3::zero));
    EXPECT_FLOAT_EQ(5.0f, anchor->GetTransform()->Position().z);

    // Of this force the x and y parts count. One step gives (10, -4) * 0.02 = (0.2, -0.08), so
    // neither the large z nor the move before it may leave a trace.
    carrier->Move({10, -4, 500});
    Dimensions::Step();
    EXPECT_TRUE(Near(Dimensions::VelocityOf(anchor), Vector3{10, -4, 0} * kStep, 1e-4f));
}

namespace {
class CarrierControllerLookups : public scene_test::SceneTest {};
} // namespace

// Plain separates two carriers and Finger sits two levels below the inner one, so the walk up has
// to pass objects without a carrier and stop at the first one it meets.
TEST_F(CarrierControllerLookups, FindsTheCarrierOnTheObjectOrItsNearestAncestor)
{
    auto* outer = GameObject::Create("Outer")->AddComponent<CarrierController>();
    GameObject* plain = GameObject::Create("Plain", outer->GetTransform());
    auto* inner = GameObject::Create("Inner", plain->GetTransform())->AddComponent<CarrierController>();
    GameObject* hand = GameObject::Create("Hand", inner->GetTransform());
    GameObject* finger = GameObject::Create("Finger", hand->GetTransform());
    GameObject* stray = GameObject::Create("Stray");

    const struct {
        GameObject* object;
        CarrierController* onSelf;
        CarrierController* inParentAndSelf;
    } cases[] = {{outer->GetGameObject(), outer, outer},
                 {plain, nullptr, outer},
                 {inner->GetGameObject(), inner, inner},
                 {finger, nullptr, inner},
                 {stray, nullptr, nullptr}};
    for (const auto& c : cases) {
        // Declared anew for each case, so that a hit from the case before can't pass for a result.
        // A lookup that fails must leave it null.
        CarrierController* found = nullptr;
        EXPECT_EQ(c.onSelf != nullptr, CarrierController::TryGetComponent(c.object, found)) << c.object->Name();
        EXPECT_EQ(c.onSelf, found) << c.object->Name();
        EXPECT_EQ(c.inParentAndSelf != nullptr, CarrierController::TryGetComponentInParentAndSelf(c.object, found))
            << c.object->Name();
        EXPECT_EQ(c.inParentAndSelf, found) << c.object->Name();
    }
}

TEST_F(CarrierControllerLookups, AProxyTargetCountsOnlyWhileItExists)
{
    auto* carrier = GameObject::Create("Carrier")->AddComponent<CarrierController>();
    auto* target = GameObject::Create("Target")->AddComponent<CarrierController>();
    EXPECT_FALSE(carrier->HasProxyTarget());

    carrier->SetProxyTarget(target);
    EXPECT_TRUE(carrier->HasProxyTarget());
    EXPECT_EQ(target, carrier->ProxyTarget());
    carrier->ClearProxyTarget();
    EXPECT_FALSE(carrier->HasProxyTarget());

    // The target is set again after the clear, so that its destruction alone has to end the proxy.
    // The carrier isn't told about it and must notice when asked.
    carrier->SetProxyTarget(target);
    engine::DestroyImmediate(target->GetGameObject());
    EXPECT_FALSE(carrier->HasProxyTarget());
    EXPECT_EQ(nullptr, carrier->ProxyTarget());
}

TEST_F(CarrierControllerLookups, LockingSetsTheFlagAndLogsTheObjectsName)
{
    // The capture has to exist before the calls that log. Its whole list is compared below, so an
    // extra message from creating the object or reading the flag would fail the test too.
    const LogCapture log;
    auto* carrier = GameObject::Create("Crate")->AddComponent<CarrierController>();
    carrier->LockEnabled();
    EXPECT_TRUE(carrier->IsLock());
    carrier->LockDisabled();
    EXPECT_FALSE(carrier->IsLock());
    const std::vector<LogCapture::Message> expected{
        {engine::LogType::Log, "[CarrierController.LockEnabled] name: Crate"},
        {engine::LogType::Log, "[CarrierController.LockDisabled] name: Crate"}};
    EXPECT_EQ(expected, log.messages);
}
