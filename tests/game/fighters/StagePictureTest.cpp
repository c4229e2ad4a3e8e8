#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"

namespace {

using engine::Vector3;

class StagePicture : public engine::test::PipelineTest {
protected:
    StagePicture() : PipelineTest({320, 180}) {}

    static engine::GameObject* Spawn(const char* path, const Vector3& position)
    {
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

} // namespace
