/*
 * Checks that a fader gives its renderer a private material copy, writes the object's world scale
 * into that copy as frames run, and reports a missing renderer without failing later.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/EdgeFader/EdgeFaderObject.h"
#include "game/behaviours/FrameStepping.h"

using engine::GameObject;

namespace {

class EdgeFaderObjectTest : public behaviours_test::FrameStepping {};

} // namespace

TEST_F(EdgeFaderObjectTest, ItsOwnMaterialCopyFollowsTheWorldScaleEveryFrame)
{
    GameObject* parent = GameObject::Create("Stage");
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* object = GameObject::Create("Rock", parent->GetTransform());
    // Kept inactive while it is put together, so the renderer already has its shared material when
    // SetActive(true) wakes the fader.
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    const auto shared = std::make_shared<engine::Material>("Unlit/Color");
    renderer->SetSharedMaterial(shared);
    auto* fader = object->AddComponent<EdgeFader::EdgeFaderObject>();
    object->SetActive(true);

    ASSERT_NE(nullptr, fader->MaterialInstance());
    EXPECT_NE(shared, fader->MaterialInstance());
    EXPECT_EQ(fader->MaterialInstance(), renderer->SharedMaterial());
    object->GetTransform()->SetLocalScale({1, 3, 0.5f});
    RunFrame();
    // The parent's scale of 2 multiplies the local (1, 3, 0.5) to (2, 6, 1), and w stays 0. The
    // local scale was changed after activation, so a value written once at start would fail here.
    EXPECT_EQ(engine::Vector4(2, 6, 1, 0), fader->MaterialInstance()->GetVector("_WorldScale"));
    EXPECT_FALSE(shared->HasProperty("_WorldScale"));
}

TEST_F(EdgeFaderObjectTest, WithoutAMeshRendererItSaysSoOnceAndStaysInert)
{
    engine::test::LogCapture log;
    auto* fader = GameObject::Create("Bare")->AddComponent<EdgeFader::EdgeFaderObject>();
    RunFrame();
    RunFrame();
    // Two frames ran but one error is expected, so the message must not repeat per frame.
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("Bare"));
    EXPECT_EQ(nullptr, fader->MaterialInstance());
}
