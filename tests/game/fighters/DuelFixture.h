#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Vector3.h"
#include "engine/time/FrameLoop.h"
#include "game/fighters/CharacterArgs.h"
#include "game/fighters/CharacterSideType.h"
#include "game/fighters/TestCharacter.h"
#include "game/flow/SaveDataModel.h"
#include "tools/fighter/FighterExtras.h"

namespace engine {
class Template;
class Transform;
}

namespace Game {
class CameraController;
class Character;
class GlobalHitStopperObj;
class PhysicsRoot;
class WeaponDataScriptableObject;
}

namespace Utilities {
class ServiceLocator;
}

namespace fighter_test {

// A headless duel between generated fighters: a stage floor under the game's gravity, the
// level's services registered (physics root, hit stopper, a camera stand-in, the player
// record), and each fighter a generated one, carrying the template's own fighter or another
// kind in its place (the test fighter, which moves only when the test moves it), wired to the
// template's extras. The engine's own physics stepping is off; a stepper steps as the level
// does: per physics step the world, then the hit stopper and each fighter; per frame each
// fighter. Frames are one physics step long. Fighters are initialized unarmed unless a weapon
// catalogue is set.
class DuelFixture : public scene_test::SceneTest {
protected:
    static constexpr float kStep = 0.02f;

    std::shared_ptr<Game::CharacterArgs> characterArgs = std::make_shared<Game::CharacterArgs>();
    std::vector<TestCharacter*> fighters;
    // The fighters of other kinds, after the test fighters in the stepper's order.
    std::vector<Game::CharacterBase*> characters;
    std::shared_ptr<Game::WeaponDataScriptableObject> weaponCatalogue;
    Game::PhysicsRoot* physicsRoot = nullptr;
    Game::GlobalHitStopperObj* hitStopper = nullptr;
    Game::CameraController* camera = nullptr;
    std::unique_ptr<Game::SaveDataModel> saveData;

    void SetUp() override;
    void TearDown() override;

    // A generated fighter whose root stands at `position`, facing the camera (-z).
    TestCharacter* AddFighter(const std::string& name, Game::CharacterSideType side, const engine::Vector3& position,
                              bool initialize = true);
    // The template's own fighter.
    Game::Character* AddCharacter(const std::string& name, Game::CharacterSideType side,
                                  const engine::Vector3& position, bool initialize = true);
    // A fighter of kind T (the PID-driven one, say) in place of the template's own.
    template <class T>
    T* AddCharacterOfKind(const std::string& name, Game::CharacterSideType side, const engine::Vector3& position,
                          bool initialize = true)
    {
        T* fighter = ReplaceFighter<T>(InstantiateFighter(name, position));
        characters.push_back(fighter);
        if (initialize) {
            Initialize(*fighter, side);
        }
        return fighter;
    }
    void Initialize(Game::CharacterBase& fighter, Game::CharacterSideType side) const;
    void RunFrames(int count);
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }

    // A bone of the fighter's physical skeleton by its path below Hips ("" for Hips).
    static engine::Transform* Bone(const Game::CharacterBase& fighter, const std::string& path);

    template <class T, class R>
    static T& Field(R& object, std::string_view name)
    {
        return engine::FieldList(object).Get<T>(name);
    }

private:
    class Stepper;

    engine::GameObject& InstantiateFighter(const std::string& name, const engine::Vector3& position) const;
    // The template's fighter is already awake; its replacement wakes only once wired, as its
    // Awake reads the movers.
    template <class T>
    static T* ReplaceFighter(engine::GameObject& root)
    {
        root.SetActive(false);
        RemoveTemplateFighter(root);
        T* fighter = root.AddComponent<T>();
        fighters::FighterWiring(*fighter);
        root.SetActive(true);
        return fighter;
    }
    static void RemoveTemplateFighter(engine::GameObject& root);

    engine::FrameLoop loop_;
    double realTime_ = 0.0;
    engine::Vector3 gravity_;
    std::shared_ptr<engine::Template> fighterTemplate_;
    Utilities::ServiceLocator* registry_ = nullptr;
};

} // namespace fighter_test
