/*
 * Checks that a cloned set of fighter arguments has its own flags but shares the records behind
 * its pointers, and that reading an absent camera controller logs a warning and gives null.
 */
#include "game/fighters/CharacterArgs.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "game/fighters/CharacterHitStopData.h"
#include "game/flow/CameraController.h"
#include "game/utilities/LogCapture.h"

using Game::CharacterArgs;

namespace {

class CharacterArgsTest : public scene_test::SceneTest {};

TEST_F(CharacterArgsTest, ShallowCloneSharesTheRecordsItCarries)
{
    CharacterArgs args;
    args.CharacterHitStopData = std::make_shared<Game::CharacterHitStopData>();
    args.WeaponTrailEnabled = true;
    CharacterArgs clone = CharacterArgs::ShallowClone(args);
    // The flag is a plain value, so the change must stay in the clone; the duration below is
    // written through the shared pointer and must show in the original.
    clone.WeaponTrailEnabled = false;
    clone.CharacterHitStopData->ReceiveDamageShockViewDuration = 0.5f;
    EXPECT_TRUE(args.WeaponTrailEnabled);
    EXPECT_FLOAT_EQ(0.5f, args.CharacterHitStopData->ReceiveDamageShockViewDuration);
}

TEST_F(CharacterArgsTest, ReadingAnUnsetCameraControllerWarns)
{
    LogCapture log;
    CharacterArgs args;
    EXPECT_EQ(nullptr, args.CameraController());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ((LogCapture::Message{engine::LogType::Warning,
                                   "[CharacterArgs.CameraController] camera controller should be set"}),
              log.messages[0]);

    auto* camera = engine::GameObject::Create("Camera")->AddComponent<Game::CameraController>();
    args._cameraController = camera;
    EXPECT_EQ(camera, args.CameraController());
    // The count is still the one from the first read, so reading a controller that is set adds no
    // message.
    EXPECT_EQ(1u, log.messages.size());
}

} // namespace
