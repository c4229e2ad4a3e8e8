/*
 * Follows the choice of main camera as cameras are tagged, disabled, deactivated and destroyed. It
 * is one running scenario, so each expectation depends on the state left by the steps before it,
 * and reordering them changes the answers.
 */
#include "engine/render/RenderSceneTest.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class CameraTest : public SceneObjectsTest {};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedSo)
{
    Camera* untagged = AddCamera("Untagged", Vector3::zero, Quaternion::identity);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = AddCamera("First", Vector3::zero, Quaternion::identity);
    Camera* second = AddCamera("Second", Vector3::zero, Quaternion::identity);
    first->GetGameObject()->SetTag("MainCamera");
    second->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second); // enabled again, it comes after

    second->GetGameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), first);

    // The second camera has lost its tag by now, so deactivating this object leaves no candidate.
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    untagged->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), untagged);

    // Destroys at once, so the very next lookup must already miss it.
    DestroyImmediate(untagged->GetGameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace engine::test
