/*
 * Builds the fight camera's rig from an inline JSON template and steps engine frames for the
 * camera tests. The constructor registers a level root before a test makes its camera, since the
 * camera places objects of its own under that root. MakeCamera then varies the behaviour switches
 * and the minimum number of targets, and the static helpers reach into the instance by child name.
 * RunFrame advances the engine alone, so a test that needs the camera stepped calls its
 * ManualUpdate as well.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/flow/CameraController.h"
#include "game/utilities/ServiceLocator.h"

namespace camera_test {

// The fight camera as a template: a real camera with a brain, three virtual cameras each on
// its own target group, an impulse source; looks at hips and head. Instantiated under a
// registered level root and stepped in 1/60 s frames.
class CameraRigTest : public scene_test::SceneTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    CameraRigTest()
    {
        // registry_ and level_ have initializers in the class, so both objects exist before this
        // body runs. Clearing first drops whatever an earlier test may have registered.
        registry_->Clear();
        registry_->Register<Game::PhysicsRoot>(level_, true);
    }

    void TearDown() override
    {
        // Empties the registry before the base class tears the scene down, so it does not go on
        // naming a level that is gone.
        registry_->Clear();
        SceneTest::TearDown();
    }

    // The switches are the "_cameraBehaviour" record's JSON fields.
    Game::CameraController* MakeCamera(const std::string& behaviour = "{}", int minLookAtTargetNum = 1)
    {
        // The behaviour text is pasted in unchecked, so it must be a complete JSON object such as
        // "{}". A reference names a child and a component type, as in
        // "Battle#engine::VirtualCamera", and "#shake" points to the id on the root itself, so
        // renaming a child means changing both places.
        const std::unique_ptr<engine::Template> rig = engine::Template::Read(
            R"({ "name": "CameraController", "components": [
                 { "type": "engine::ImpulseSource", "id": "shake" },
                 { "type": "Game::CameraController",
                   "_cameraEntity": { "ref": "Camera#engine::Camera" },
                   "_originalCamera": { "ref": "Camera#engine::Camera" },
                   "_impulseSource": { "ref": "#shake" },
                   "_virtualCameraForBattle": { "ref": "Battle#engine::VirtualCamera" },
                   "_targetGroupForBattle": { "ref": "BattleGroup#engine::TargetGroup" },
                   "_virtualCameraForSettledCut": { "ref": "SettledCut#engine::VirtualCamera" },
                   "_targetGroupForSettledCut": { "ref": "SettledCutGroup#engine::TargetGroup" },
                   "_virtualCameraForResult": { "ref": "Result#engine::VirtualCamera" },
                   "_targetGroupForResult": { "ref": "ResultGroup#engine::TargetGroup" },
                   "_lookAtBonesList": ["Hips", "Head"],
                   "_initialPosition": [0, 3, -8],
                   "_minLookAtTargetNum": )" +
                std::to_string(minLookAtTargetNum) + R"(,
                   "_cameraBehaviour": )" + behaviour + R"( } ],
               "children": [
                 { "name": "Camera", "components": [ { "type": "engine::Camera" }, { "type": "engine::CameraBrain" } ] },
                 { "name": "Battle", "components": [ { "type": "engine::VirtualCamera" } ] },
                 { "name": "BattleGroup", "components": [ { "type": "engine::TargetGroup" } ] },
                 { "name": "SettledCut", "components": [ { "type": "engine::VirtualCamera" } ] },
                 { "name": "SettledCutGroup", "components": [ { "type": "engine::TargetGroup" } ] },
                 { "name": "Result", "components": [ { "type": "engine::VirtualCamera" } ] },
                 { "name": "ResultGroup", "components": [ { "type": "engine::TargetGroup" } ] } ] })",
            "CameraControllers/CameraController_Test.json", nullptr);
        return engine::Instantiate(*rig)->GetComponent<Game::CameraController>();
    }

    static engine::TargetGroup& Group(const Game::CameraController& camera, const char* name)
    {
        // Returns the component itself, not a copy, so a test that keeps the reference sees later
        // changes to the targets. The name must be that of an existing child.
        return *camera.GetTransform()->Find(name)->GetGameObject()->GetComponent<engine::TargetGroup>();
    }
    static engine::VirtualCamera* VirtualCamera(const Game::CameraController& camera, const char* name)
    {
        return camera.GetTransform()->Find(name)->GetGameObject()->GetComponent<engine::VirtualCamera>();
    }

    void RunFrame()
    {
        // Counted up first, so the first frame ends at 1/60 s and the second at 2/60 s. The time
        // is multiplied from the count, which keeps rounding errors from adding up over long runs.
        ++frame_;
        loop_.RunFrame(kFrame, kFrame * frame_);
    }

    static engine::Transform* Point(const char* name, const engine::Vector3& position)
    {
        engine::Transform* transform = engine::GameObject::Create(name)->GetTransform();
        transform->SetPosition(position);
        return transform;
    }

    engine::FrameLoop loop_;
    Utilities::ServiceLocator* registry_ =
        engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    Game::PhysicsRoot* level_ = engine::GameObject::Create("Level")->AddComponent<Game::PhysicsRoot>();

private:
    int frame_ = 0;
};

} // namespace camera_test
