/*
 * Reads one window from JSON, instantiates it and checks that its components were found by their
 * namespace-qualified type names and received their fields. The components are fetched from the
 * same instantiated object and compared either through an accessor or through a FieldList, which
 * reaches a field by its name in the JSON. References between components, written as "#" and an
 * id, are covered along with plain values and lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "game/behaviours/Camera/CameraController.h"
#include "game/behaviours/Camera/CameraRigAxisLock.h"
#include "game/behaviours/Sound/SoundPlayerInterval.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementController.h"
#include "game/behaviours/UI/CanvasGroupFader.h"

using engine::GameObject;

namespace {

// Adds nothing to the scene fixture; it gives the test a suite name of its own.
class PresentationTemplateTest : public scene_test::SceneTest {};

} // namespace

TEST_F(PresentationTemplateTest, ComponentsReadFromATemplateByTheirQualifiedNames)
{
    // "#group" points back to a component already listed, while "#swing" points ahead to one
    // listed after its user, so reading must cope with references in both directions.
    const std::unique_ptr<engine::Template> source = engine::Template::Read(R"({ "name": "Window",
        "components": [
          { "type": "engine::CanvasGroup", "id": "group" },
          { "type": "Utilities::CanvasGroupFader", "_canvasGroup": { "ref": "#group" }, "_fadeInDuration": 0.25 },
          { "type": "Game::SoundPlayerInterval", "_audioFileNames": ["Pen", "Pen2"], "_interval": 0.2,
            "_volume": -6 },
          { "type": "Core::CameraController", "_expandRadiusMultiplier": 3 },
          { "type": "Utilities::Scripts::CameraRigAxisLock", "m_XPosition": 1.5 },
          { "type": "Utilities::SphericalArrangementController", "_radius": 4,
            "_sphericalArrangementBehaviours": [ { "ref": "#swing" } ] },
          { "type": "Game::SphericalArrangementPingPongUpdater", "id": "swing", "_movePolarRange": 30 } ] })",
        "Window.json", nullptr);
    GameObject* window = engine::Instantiate(*source);

    const engine::FieldList fader(*window->GetComponent<Utilities::CanvasGroupFader>());
    // Comparing pointers shows that the reference leads to the group on this instance and not to
    // some other group.
    EXPECT_EQ(window->GetComponent<engine::CanvasGroup>(),
              fader.Get<engine::Ref<engine::CanvasGroup>>("_canvasGroup").Get());
    EXPECT_FLOAT_EQ(0.25f, fader.Get<float>("_fadeInDuration"));

    auto* pen = window->GetComponent<Game::SoundPlayerInterval>();
    const engine::FieldList penFields(*pen);
    EXPECT_EQ((std::vector<std::string>{"Pen", "Pen2"}), penFields.Get<std::vector<std::string>>("_audioFileNames"));
    EXPECT_FLOAT_EQ(0.2f, penFields.Get<float>("_interval"));
    // Written in the JSON as the integer -6, yet it has to arrive in a float, as do the multiplier
    // 3 and the radius 4 below.
    EXPECT_FLOAT_EQ(-6.0f, pen->Volume());
    EXPECT_EQ(1, penFields.Get<int>("_playInterval")) << "unlisted fields keep their defaults";

    EXPECT_FLOAT_EQ(3.0f,
                    engine::FieldList(*window->GetComponent<Core::CameraController>()).Get<float>("_expandRadiusMultiplier"));
    EXPECT_FLOAT_EQ(1.5f, window->GetComponent<Utilities::Scripts::CameraRigAxisLock>()->m_XPosition);
    auto* orbit = window->GetComponent<Utilities::SphericalArrangementController>();
    EXPECT_FLOAT_EQ(4.0f, orbit->Radius());
    // The list is declared with SphericalArrangementBehaviours as its element type, while the
    // entry refers to a SphericalArrangementPingPongUpdater; the size of 1 counts that entry.
    EXPECT_EQ(1u, engine::FieldList(*orbit)
                      .Get<std::vector<engine::Ref<Game::SphericalArrangementBehaviours>>>("_sphericalArrangementBehaviours")
                      .size());
}
