/*
 * Renders the stage with a bomb on it and compares the picture with a stored reference. Each test
 * spawns its templates, adds a sun and a camera and then renders. The second test first damages
 * the bomb and steps it by hand through a fixed number of steps, so its picture does not depend on
 * real time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/time/Time.h"
#include "game/fighters/GimmickBomb.h"

namespace {

using engine::Vector3;

class StagePicture : public engine::test::PipelineTest {
protected:
    StagePicture() : PipelineTest({320, 180}) {}

    static engine::GameObject* Spawn(const char* path, const Vector3& position)
    {
        // The loaded template is dereferenced at once, so path must name one that exists.
        engine::GameObject* object = engine::Instantiate(*engine::Resources::Load<engine::Template>(path));
        object->GetTransform()->SetPosition(position);
        return object;
    }
};

// The floor, the treasure box on it and a bomb in the middle.
TEST_F(StagePicture, ShowsTheFloorTheTreasureBoxAndABomb)
{
    Spawn("Stages/Stage_Default", Vector3(0, 0, 0));
    Spawn("Gimmicks/Bomb", Vector3(0, 0.5f, 0));
    AddSun({40, -30, 0});
    AddCameraLookingAt("Camera", {0, 6, -18}, {0, 0.5f, 0})->fieldOfView = 40;
    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), PENMARROW_TESTS_DIR "/game/fighters/references",
                                                      "StageWithTreasureBoxAndBomb"));
}

// Halfway through its fuse the bomb has swollen and glows, inside its faded-in blast area.
TEST_F(StagePicture, ShowsTheBlastAreaAroundABombHalfwayThroughItsFuse)
{
    Spawn("Stages/Stage_Default", Vector3(0, 0, 0));
    auto* bomb = Spawn("Gimmicks/Bomb", Vector3(0, 0.5f, 0))->GetComponent<Game::GimmickBomb>();
    bomb->Initialize(nullptr);
    bomb->ApplyDamage(10.0);
    // Turns 1.5 seconds into a number of fixed steps. Adding 0.5 before the cast rounds to the
    // nearest: with a step of 0.02 the quotient might come out just under 75, and the bare cast
    // would then give 74.
    const int halfFuse = static_cast<int>(1.5f / engine::Time::FixedStep() + 0.5f);
    for (int step = 0; step < halfFuse; ++step) {
        bomb->ManualFixedUpdate();
        bomb->ManualUpdate();
    }
    AddSun({40, -30, 0});
    AddCameraLookingAt("Camera", {0, 6, -18}, {0, 0.5f, 0})->fieldOfView = 40;
    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), PENMARROW_TESTS_DIR "/game/fighters/references",
                                                      "StageWithBombCountingDown"));
}

} // namespace
