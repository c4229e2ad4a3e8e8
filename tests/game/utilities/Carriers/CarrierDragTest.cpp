/*
 * Drags a carried box with a scripted finger through complete frames, once in 3D and once in 2D.
 * The fixture's frame loop feeds the script to the input and steps the physics, while
 * FingerCarrier stands in for the game code that drives a carrier. Its Update turns touches into a
 * selection and a finger position, and its FixedUpdate uses both to push the selected anchor. The
 * test then looks at where the box ends up and whether the carrier still counts as pushed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <type_traits>

#include "CarrierTestBodies.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "game/utilities/Carriers/CarrierController.h"
#include "game/utilities/Carriers/SelectingInfo.h"

using Carriers::CarrierController;
using Carriers::SelectingInfo;
using engine::Vector2;
using engine::Vector3;

namespace {

// The caller a carrier expects: grabs what the first finger presses and, while the finger
// holds, pushes toward the point under it in every physics step.
class FingerCarrier : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    // The carrier it steps; in 2D also the one it grabs, as there is no 2D ray cast.
    engine::Ref<CarrierController> carrier;

protected:
    // Runs once a frame and records the finger; the pushing is left to FixedUpdate, so the force
    // doesn't depend on the frame rate.
    void Update() override
    {
        if (engine::Input::TouchCount() == 0) {
            return;
        }
        const engine::Touch touch = engine::Input::GetTouch(0);
        finger_ = touch.position;
        if (touch.phase == engine::TouchPhase::Began) {
            // A press that finds nothing leaves the selection empty, and later moves of that
            // finger don't select again. The finger has to be lifted and pressed anew.
            selecting_ = Select(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            selecting_.reset();
        }
    }

    void FixedUpdate() override
    {
        // Runs even when nothing is held. This is what lets AllowAttack fall back to false after
        // the finger has gone up.
        carrier->ManualFixedUpdate();
        if (!selecting_) {
            return;
        }
        const Vector3 anchor = selecting_->MovableAnchorPosition();
        // A screen point needs a distance from the camera to become a world point. Taking the
        // anchor's own distance keeps the target in the anchor's plane: with the camera at z = -10
        // and the box at z = 0 it is 10.
        const float depth = camera->WorldToScreenPoint(anchor).z;
        const Vector3 target = camera->ScreenToWorldPoint({finger_.x, finger_.y, depth});
        CarrierController& grabbed = *selecting_->CarrierController;
        // A critically damped spring for a body of mass 1.
        const float power = grabbed.MovePower();
        // The first term pulls toward the finger and the second brakes. With a power of 25, a box
        // at rest 2 units away is pushed with 50, and the brake factor is 2 * 5 = 10, so at a
        // speed of 5 toward the target the two cancel out.
        grabbed.Move((target - anchor) * power - AnchorVelocity() * (2.0f * std::sqrt(power)));
    }

private:
    // In 2D the nearest candidate is taken at any distance, so a press anywhere grabs it. In 3D
    // the ray has to hit a collider that belongs to a carrier.
    std::optional<SelectingInfo> Select(Vector2 finger) const
    {
        if (carrier->IsMode2D()) {
            // Depth 0 is enough here because the 2D camera is orthographic, where x and y don't
            // change with the distance.
            const Vector3 world = camera->ScreenToWorldPoint({finger.x, finger.y, 0.0f});
            engine::Rigidbody2D* body = carrier->PickNearestRigidbody2D({world.x, world.y});
            return body ? std::optional<SelectingInfo>(std::in_place, carrier.Get(), nullptr, body) : std::nullopt;
        }
        engine::RaycastHit hit;
        CarrierController* hitCarrier = nullptr;
        // The order matters: hit.collider may be read only once the ray cast has succeeded.
        if (!engine::Physics::Raycast(camera->ScreenPointToRay({finger.x, finger.y, 0.0f}), hit) ||
            !CarrierController::TryGetComponentInParentAndSelf(hit.collider->GetGameObject(), hitCarrier)) {
            return std::nullopt;
        }
        // The body is chosen from the candidates of the carrier that was hit, by distance to the
        // hit point. It need not be the body whose collider the ray met.
        return SelectingInfo(hitCarrier, hitCarrier->PickNearestRigidbody(hit.point), nullptr);
    }

    // Call this only while something is selected. Select fills one of the two anchors, so a null
    // 3D anchor means the 2D one is to be read.
    Vector3 AnchorVelocity() const
    {
        if (selecting_->MovableAnchor) {
            return selecting_->MovableAnchor->Velocity();
        }
        const Vector2 velocity = selecting_->MovableAnchor2D->Velocity();
        return {velocity.x, velocity.y, 0.0f};
    }

    // The last known position in screen pixels, kept between frames because physics steps don't
    // line up with touch events.
    Vector2 finger_;
    std::optional<SelectingInfo> selecting_;
};

// A portrait screen, a camera at z = -10 looking along +z (orthographic in 2D), a frame loop
// that feeds the scripted fingers and steps both physics worlds, and a carried box at the origin.
template <class Dimensions>
class CarrierDrag : public scene_test::SceneTest {
protected:
    using Body = typename Dimensions::Body;

    void SetUp() override
    {
        SceneTest::SetUp();
        // The screen size outlives the test, so the old one is kept for TearDown.
        savedWidth_ = engine::DeviceInfo::Current().ScreenWidth();
        savedHeight_ = engine::DeviceInfo::Current().ScreenHeight();
        engine::DeviceInfo::Current().SetScreenSize(1080, 1920);
        engine::Input::Reset();
        // The hook reads frame_ when it runs, so RunFrames must set that member before each frame.
        loop_.InputHook().Subscribe([this] { engine::Input::BeginFrame(frame_, carrier_test::kStep); });
        // Both worlds are stepped in either mode, which keeps the loop free of a mode switch; the
        // world without bodies has nothing to move.
        loop_.SimulationHook().Subscribe([](float step) {
            engine::PhysicsScene::Default().Simulate(step);
            engine::Physics2D::Simulate(step);
        });

        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->orthographic = std::is_same_v<Dimensions, carrier_test::TwoDimensions>;

        carrier_ = carrier_test::AddCarrier<Dimensions>("Crate");
        anchor_ = Dimensions::AddBody("Box", {}, carrier_->GetTransform());
        carrier_test::ModeFieldOf<Dimensions, engine::Ref<Body>>(carrier_, "_mainAnchor") = anchor_;
        carrier_test::ModeFieldOf<Dimensions, std::vector<engine::Ref<Body>>>(carrier_, "_carrieableRigidbodies") = {
            anchor_};
        carrier_test::ModeFieldOf<Dimensions, engine::Ref<Body>>(carrier_, "_raycastRigidbody") = anchor_;
        // Makes AllowAttack depend on being pushed, which the test reads before and after the
        // release.
        carrier_test::FieldOf<bool>(carrier_, "_allowAttackOnlyControledEnabled") = true;
        carrier_->Initialize();

        auto* finger = engine::GameObject::Create("Finger")->AddComponent<FingerCarrier>();
        finger->camera = camera_;
        finger->carrier = carrier_;
    }

    void TearDown() override
    {
        // The scene goes first, then the input and screen size that its objects were using are put
        // back for the next test.
        SceneTest::TearDown();
        engine::Input::Reset();
        engine::DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
    }

    // Runs both ends of the range. The numbers must match those in the script and carry on from
    // one call to the next, as they also set the clock: frame 79 is at 79 * 0.02 = 1.58 seconds.
    void RunFrames(int first, int last)
    {
        for (frame_ = first; frame_ <= last; ++frame_) {
            loop_.RunFrame(carrier_test::kStep, static_cast<double>(frame_) * carrier_test::kStep);
        }
    }

    Vector2 ScreenPointOf(const Vector3& world) const
    {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    engine::Camera* camera_ = nullptr;
    CarrierController* carrier_ = nullptr;
    Body* anchor_ = nullptr;

private:
    engine::FrameLoop loop_;
    int frame_ = 0;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

using BothModes = testing::Types<carrier_test::ThreeDimensions, carrier_test::TwoDimensions>;
TYPED_TEST_SUITE(CarrierDrag, BothModes);

} // namespace

TYPED_TEST(CarrierDrag, TheBoxFollowsTheFingerThatPressedItAndStaysWhereItLetGo)
{
    const Vector3 target{2, 1, 0};
    // Screen points come from the camera rather than fixed pixels, so one script fits both the
    // perspective and the orthographic view.
    const Vector2 from = this->ScreenPointOf(Vector3::zero);
    const Vector2 to = this->ScreenPointOf(target);
    engine::ScriptedInput script;
    script.Add(1, 0, engine::TouchPhase::Began, from);
    // Twenty moves cover the path in equal parts, from 1/20 at frame 2 to the full way at frame
    // 21.
    for (int frame = 2; frame <= 21; ++frame) {
        script.Add(frame, 0, engine::TouchPhase::Moved, Vector2::Lerp(from, to, static_cast<float>(frame - 1) / 20.0f));
    }
    script.Add(80, 0, engine::TouchPhase::Ended, to);
    engine::Input::SetScript(script);

    // After frame 21 the finger rests on the target for 58 frames, or 1.16 seconds, which is the
    // time the spring has to settle within 0.02.
    this->RunFrames(1, 79);
    EXPECT_TRUE(Near(this->anchor_->GetTransform()->Position(), target, 0.02f));
    EXPECT_TRUE(this->carrier_->AllowAttack()) << "it was pushed in the last physics step";

    // The box floats and nothing holds it after the release, so it stays in place only if it had
    // come to rest before.
    this->RunFrames(80, 90);
    EXPECT_TRUE(Near(this->anchor_->GetTransform()->Position(), target, 0.02f));
    EXPECT_FALSE(this->carrier_->AllowAttack()) << "nothing pushes it once the finger is up";
}
