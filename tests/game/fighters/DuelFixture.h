#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Vector3.h"
#include "engine/time/FrameLoop.h"
#include "game/fighters/CharacterArgs.h"
#include "game/fighters/CharacterSideType.h"
#include "game/fighters/TestCharacter.h"
#include "game/flow/SaveDataModel.h"

namespace engine {
class Template;
class Transform;
}

namespace Game {
class CameraController;
class GlobalHitStopperObj;
class PhysicsRoot;
}

namespace Utilities {
class ServiceLocator;
}

namespace fighter_test {

// A headless duel between generated fighters: a stage floor under the game's gravity, the
// level's services registered (physics root, hit stopper, a camera stand-in, the player
// record), and each fighter a generated one carrying the test fighter, wired to the
// template's extras. The engine's own physics stepping is off; a stepper steps as
// the level does: per physics step the world, then the hit stopper and each fighter; per
// frame each fighter. Frames are one physics step long.
class DuelFixture : public scene_test::SceneTest {
protected:
    static constexpr float kStep = 0.02f;

    std::shared_ptr<Game::CharacterArgs> characterArgs = std::make_shared<Game::CharacterArgs>();
    std::vector<TestCharacter*> fighters;
    Game::PhysicsRoot* physicsRoot = nullptr;
    Game::GlobalHitStopperObj* hitStopper = nullptr;
    Game::CameraController* camera = nullptr;
    std::unique_ptr<Game::SaveDataModel> saveData;

    void SetUp() override;
    void TearDown() override;

    // A generated fighter whose root stands at `position`, facing the camera (-z).
    TestCharacter* AddFighter(const std::string& name, Game::CharacterSideType side, const engine::Vector3& position,
                              bool initialize = true);
    void Initialize(TestCharacter& fighter, Game::CharacterSideType side) const;
    void RunFrames(int count);
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }

    // A bone of the fighter's physical skeleton by its path below Hips ("" for Hips).
    static engine::Transform* Bone(const TestCharacter& fighter, const std::string& path);

    template <class T, class R>
    static T& Field(R& object, std::string_view name)
    {
        return engine::FieldList(object).Get<T>(name);
    }

private:
    class Stepper;

    engine::FrameLoop loop_;
    double realTime_ = 0.0;
    engine::Vector3 gravity_;
    std::shared_ptr<engine::Template> fighterTemplate_;
    Utilities::ServiceLocator* registry_ = nullptr;
};

} // namespace fighter_test
