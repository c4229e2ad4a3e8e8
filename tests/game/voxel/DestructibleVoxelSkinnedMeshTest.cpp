/*
 * Tests the body that draws many voxel parts as one skinned mesh and decides when a bone or the
 * whole body is lost. Parts are numbered bone by bone, and that number is also the part's index in
 * the bind poses and skinning bones, so a test can damage a part and look up its drawn slot
 * directly. Settings go in between BuildBody and InitializeBody, which takes them up. After that
 * ManualUpdate carries offsets and hiding into the mesh, and ManualFixedUpdate runs the same-line
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/particles/ParticleSystem.h"
#include "game/voxel/DestructibleVoxelBoneSplitterList.h"
#include "game/voxel/DestructibleVoxelParticle.h"
#include "game/voxel/VoxelRagdollRig.h"

using Game::DestructibleVoxelBone;
using Game::DestructibleVoxelParts;

namespace {

class DestructibleVoxelSkinnedMeshTest : public voxel_ragdoll_test::VoxelRagdollTest {
protected:
    void CountDeaths()
    {
        body->OnDead.Subscribe([this](Game::DestructibleVoxelMesh*) { log.emplace_back("dead"); });
    }

    // Gives the position of the first exact match, or -1. Comparing it with a line known to be at
    // 0 or later therefore also fails when the searched text is missing.
    int IndexOf(const std::string& text) const
    {
        const auto found = std::find(log.begin(), log.end(), text);
        return found == log.end() ? -1 : static_cast<int>(found - log.begin());
    }

    void Detach(std::size_t index) { parts[index]->Destruct(nullptr); }
};

TEST_F(DestructibleVoxelSkinnedMeshTest, EachPartSkinsToItsOwnBoneInBoneByPartOrderAndBonesWithoutPartsAreLeftOut)
{
    // Upper gets no parts, so Lower moves up to index 1 in the body's bone list and owns parts 2
    // to 4.
    BuildBody({2, 0, 3});
    InitializeBody();

    ASSERT_EQ(body->VoxelBones().size(), 2u);
    EXPECT_EQ(body->VoxelBones()[1].Get(), voxelBones["Lower"]);
    EXPECT_EQ(body->TotalPartsCount(), 5);
    const std::shared_ptr<engine::Mesh>& mesh = body->DynamicMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(renderer->SharedMesh(), mesh);
    EXPECT_TRUE(mesh->IsDynamic());
    EXPECT_EQ(mesh->BindPoses().size(), 5u);
    const std::vector<engine::Transform*> skinning = renderer->Bones();
    ASSERT_EQ(skinning.size(), 5u);
    // The parts are equal cubes, so the merged mesh divides evenly: part k owns the vertices from
    // k * perPart up to, but not including, (k + 1) * perPart, bound to slot k with full weight.
    const int perPart = mesh->VertexCount() / 5;
    ASSERT_GT(perPart, 0);
    EXPECT_EQ(mesh->Uv2().size(), static_cast<std::size_t>(mesh->VertexCount()));
    for (int k = 0; k < 5; ++k) {
        // The slot holds the part's own transform rather than the bone's, which lets a torn-off
        // part move away by itself.
        EXPECT_EQ(skinning[static_cast<std::size_t>(k)], parts[static_cast<std::size_t>(k)]->GetTransform()) << k;
        EXPECT_FALSE(parts[static_cast<std::size_t>(k)]->MeshRenderer()->Enabled()) << "drawn through the body only";
        for (int v = k * perPart; v < (k + 1) * perPart; ++v) {
            const engine::BoneWeight& weight = mesh->BoneWeights()[static_cast<std::size_t>(v)];
            ASSERT_EQ(weight.boneIndex0, k) << v;
            ASSERT_FLOAT_EQ(weight.weight0, 1.0f) << v;
        }
    }
    EXPECT_EQ(mesh->GetTriangles(0).size(), 5 * engine::PrimitiveMesh::Cube()->GetTriangles(0).size());
}

// The view offset reaches the bind poses when it is noticeable or has moved noticeably since the
// last computation, so a return to rest is drawn even though the offset is then zero.
TEST_F(DestructibleVoxelSkinnedMeshTest, BindPosesFollowANoticeableOffsetAndItsReturnToRest)
{
    BuildBody();
    InitializeBody();
    // Traced against the last computed offset: 0.005 and 0 are small and close to the rest pose;
    // 0.02 is noticeable; 0.02 again still is, so it recomputes although nothing moved; 0 is small
    // but 0.02 away from the last one; the final 0 has neither reason.
    const struct {
        float offset;
        bool recomputed;
    } steps[] = {{0.005f, false}, {0.0f, false}, {0.02f, true}, {0.02f, true}, {0.0f, true}, {0.0f, false}};
    const std::shared_ptr<engine::Mesh>& mesh = body->DynamicMesh();
    for (const auto& step : steps) {
        const std::uint64_t before = mesh->BindPoseVersion();
        body->SetViewOffset(engine::Vector3(step.offset, 0, 0));
        body->ManualUpdate();
        EXPECT_EQ(mesh->BindPoseVersion() != before, step.recomputed) << step.offset;
        if (step.recomputed) {
            EXPECT_FLOAT_EQ(mesh->BindPoses()[4].GetColumn(3).x, step.offset) << "moved in the part's own frame";
        }
    }
    EXPECT_EQ(mesh->BindPoses()[4], engine::Matrix4x4::identity);
}

TEST_F(DestructibleVoxelSkinnedMeshTest, APartHiddenByItsTimerLeavesTheDrawnMeshWithNoFurtherShake)
{
    BuildBody();
    InitializeBody();
    Detach(1);
    // By the note at frame 40, 41 frames are about 2 s, so 90 come to more than 4 s, enough for
    // the timer to hide the torn-off part.
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        body->ManualUpdate();
        if (frame == 40) {
            EXPECT_EQ(body->DynamicMesh()->BindPoses()[1], engine::Matrix4x4::identity) << "still drawn at 2 s";
        }
    }
    EXPECT_FALSE(parts[1]->MeshVisible());
    // A zero matrix sends the part's vertices to one point, so its triangles have no area. The
    // test sets no view offset, so it is the hiding that made the body rewrite the poses.
    EXPECT_EQ(body->DynamicMesh()->BindPoses()[1], engine::Matrix4x4::zero);
    EXPECT_EQ(body->DynamicMesh()->BindPoses()[0], engine::Matrix4x4::identity);
}

TEST_F(DestructibleVoxelSkinnedMeshTest, AChildBoneLosesAllItsPartsAtFourOfTenButNotAtFive)
{
    BuildBody({3, 0, 10});
    InitializeBody();
    for (std::size_t i = 3; i < 8; ++i) {
        parts[i]->ApplyDamage(1e9);
    }
    EXPECT_EQ(voxelBones["Lower"]->CurrentPartsNum(), 5);
    // The loop took parts 3 to 7 and left 5 of 10, exactly half. This sixth loss leaves 4 of 10,
    // below half, and the rest of the bone goes too, including part 12, which was not hit.
    parts[8]->ApplyDamage(1e9);
    EXPECT_EQ(voxelBones["Lower"]->CurrentPartsNum(), 0);
    EXPECT_TRUE(parts[12]->IsDestructed());
    EXPECT_FALSE(parts[0]->IsDestructed()) << "the parent bone stays";
    EXPECT_FALSE(body->IsDead());
}

TEST_F(DestructibleVoxelSkinnedMeshTest, ACriticalBoneKillsTheBodyAfterItsLogLine)
{
    BuildBody({3, 1, 3});
    attributes.HeadBone = voxelBones["Upper"];
    attributes.BoneSettings.HeadBone.CriticalEnabled = true;
    InitializeBody();
    CountDeaths();
    parts[3]->ApplyDamage(1e9);
    const int line =
        IndexOf("[DestructibleVoxelSkinnedMesh.OnDestructedVoxelBoneHandler] dead! critical bone destructed: Upper");
    ASSERT_GE(line, 0);
    EXPECT_GT(IndexOf("dead"), line);
    EXPECT_TRUE(body->IsDead());
}

TEST_F(DestructibleVoxelSkinnedMeshTest, AOneBoneBodyDiesWhenThatBoneLosesItsLastPart)
{
    BuildBody({2, 0, 0});
    attributes.VoxelHitPointPartsRate = 0.0f;
    InitializeBody();
    CountDeaths();
    Detach(0);
    EXPECT_FALSE(body->IsDead());
    Detach(1);
    const int line = IndexOf("[DestructibleVoxelSkinnedMesh.OnDestructedVoxelBoneHandler] dead! all bones destructed");
    ASSERT_GE(line, 0);
    EXPECT_GT(IndexOf("dead"), line);
}

TEST_F(DestructibleVoxelSkinnedMeshTest, DeathBurstsOnceAtTheFirstAttachedPartOfEachAliveBone)
{
    BuildBody({3, 3, 0});
    engine::GameObject* burst = engine::GameObject::Create("Burst");
    auto* system = burst->AddComponent<engine::ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->emission.rateOverTime = 0.0f;
    system->Stop();
    // The game object owns the component, so the shared pointer gets a deleter that does nothing;
    // the default one would delete the component a second time.
    attributes.Particle = std::shared_ptr<Game::DestructibleVoxelParticle>(
        burst->AddComponent<Game::DestructibleVoxelParticle>(), [](Game::DestructibleVoxelParticle*) {});
    attributes.PhysicsParent = engine::GameObject::Create("Debris")->GetTransform();
    InitializeBody();
    CountDeaths();
    Detach(0);

    body->Dead();
    body->Dead();
    int emitted = 0;
    for (const auto& copy : body->ParticlesPool()->PoolObjects()) {
        emitted += copy->particleCount();
    }
    // Part 0 is gone, so the bursts at death come at parts 1 and 3, which makes 1 + 2 = 3. A
    // second run of Dead would bring the sum to 5.
    EXPECT_EQ(emitted, 3) << "one for Detach, one for each of the two bones";
    EXPECT_EQ(std::count(log.begin(), log.end(), "dead"), 1);
    const engine::Vector3 expected = (parts[1]->WorldCenterPosition() + parts[3]->WorldCenterPosition()) * 0.5f;
    EXPECT_LT(engine::Vector3::Distance(body->AveragePartsPositionWhenDead(), expected), 1e-4f);
}

TEST_F(DestructibleVoxelSkinnedMeshTest, WeaponAnchorsAreReadByIndexAndNoneLoggedPastTheList)
{
    BuildBody();
    auto& anchors = Field<std::vector<Game::WeaponAnchorInfo>>(*body, "_weaponAnchorInfos");
    anchors.resize(3);
    // Slot 2 holds a different type from the one asked for, and the lookup for RightHand still
    // returns it: the index decides and the stored type is not compared. RightFoot maps to index
    // 4, past the three entries.
    anchors[2].WeaponAnchorType = Game::WeaponAnchorTypes::LeftFoot;
    EXPECT_EQ(body->GetWeaponAnchorInfo(Game::WeaponAnchorTypes::RightHand), &anchors[2]);
    EXPECT_EQ(body->GetWeaponAnchorInfo(Game::WeaponAnchorTypes::RightFoot), nullptr);
    EXPECT_TRUE(Logged("[DestructibleVoxelSkinnedMesh.GetWeaponAnchorInfo] no anchor at index 4"));
}

TEST_F(DestructibleVoxelSkinnedMeshTest, AnUnsetNamedBoneIsSkippedAndTheOthersTakeTheirSettings)
{
    BuildBody();
    attributes.SpineBone = engine::Ref<DestructibleVoxelBone>();
    attributes.HeadBone = voxelBones["Lower"];
    // Both values are recognisable: 7 belongs to the unset bone and must not land on another,
    // while 250 has to reach Lower and its parts.
    attributes.BoneSettings.SpineBone.InitialHitPoint = 7;
    attributes.BoneSettings.HeadBone.InitialHitPoint = 250;
    std::vector<std::string> errors;
    const auto token = engine::Log::MessageReceived().Subscribe(
        [&errors](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) {
                errors.push_back(text);
            }
        });
    InitializeBody();
    // Unsubscribed before the first ASSERT, which can leave the test early; the handler refers to
    // the local errors list and must not outlive it.
    engine::Log::MessageReceived().Unsubscribe(token);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Ragdoll"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("_destructibleVoxelSkinnedMeshAttributes.SpineBone"), std::string::npos) << errors[0];
    EXPECT_FLOAT_EQ(voxelBones["Lower"]->InitialPartsHitPoint(), 250.0f);
    EXPECT_DOUBLE_EQ(parts[6]->MaxHitPoint(), 250.0);
    EXPECT_FLOAT_EQ(voxelBones["Upper"]->InitialPartsHitPoint(), -1.0f);
}

class SameLineCheck : public DestructibleVoxelSkinnedMeshTest,
                      public testing::WithParamInterface<std::pair<int, int>> {};

// Seven parts on one bone, four of them gone (3/7 is below half); each part's same-line
// partner is still attached except for the one part under test, so the bone is cut at the
// physics step that examines it: the first step examines parts 1-5, the second 6, 0, 1, 2, 3.
TEST_P(SameLineCheck, CutsTheBoneAtTheStepThatExaminesThePassingPart)
{
    const auto [passing, cutAtStep] = GetParam();
    BuildBody({7, 0, 0});
    // With this rate at 0 the four losses alone leave 3 of 7 parts in place, so the cut is left to
    // the physics step.
    boneAttributes.AutoBreakRateByExistsPartsRate = 0.0f;
    Game::DestructibleVoxelBoneSplitterList group;
    group.ConsiderBones.emplace_back(voxelBones["Root"]);
    Field<std::vector<Game::DestructibleVoxelBoneSplitterList>>(*body, "_destructibleVoxelBoneSplitterLists") = {
        group};
    for (int i = 0; i < 7; ++i) {
        std::vector<engine::Ref<DestructibleVoxelParts>> sameLine;
        if (i != passing) {
            // Parts 5 and 6 are not torn off, so they serve as attached partners: 6 for the others
            // and 5 for part 6 itself. The part under test gets an empty list.
            sameLine.emplace_back(parts[i == 6 ? 5 : 6]);
        }
        parts[static_cast<std::size_t>(i)]->SetSameLinePartsList(sameLine);
    }
    InitializeBody();
    for (std::size_t i = 0; i < 4; ++i) {
        Detach(i);
    }
    ASSERT_EQ(voxelBones["Root"]->CurrentPartsNum(), 3);
    for (int step = 1; step <= 2; ++step) {
        body->ManualFixedUpdate();
        // A cut bone stays empty, so with cutAtStep 1 both steps must find 0 parts, and with 2 the
        // first step must still find some.
        EXPECT_EQ(voxelBones["Root"]->CurrentPartsNum() == 0, step >= cutAtStep) << "step " << step;
    }
}

// 1 and 5 are the ends of the first batch of five, 6 opens the second, and 0 follows it because
// the index wraps after the last of the seven parts.
INSTANTIATE_TEST_SUITE_P(PassingPart, SameLineCheck,
                         testing::Values(std::pair{1, 1}, std::pair{5, 1}, std::pair{6, 2}, std::pair{0, 2}));

TEST_F(DestructibleVoxelSkinnedMeshTest, ABodyWithoutPartsSkipsTheSameLineCheck)
{
    BuildBody({0, 0, 0});
    // A splitter list is present, so it is the part count of 0 that the check has to cope with;
    // there is no index to wrap round.
    Field<std::vector<Game::DestructibleVoxelBoneSplitterList>>(*body, "_destructibleVoxelBoneSplitterLists").resize(1);
    InitializeBody();
    body->ManualFixedUpdate();
    EXPECT_EQ(body->TotalPartsCount(), 0);
}

TEST_F(DestructibleVoxelSkinnedMeshTest, TheSkinTakesTheBaseMaterialAndTheFlashWaitsForIt)
{
    BuildBody();
    InitializeBody();
    // Without a view the flash is logged and dropped; the rate of 0 read after InitializeView
    // shows that it was not saved up.
    body->UpdateReceiveDamageShockView(engine::Color::red, 0.5f);
    EXPECT_TRUE(Logged("not initialized view"));

    auto skin = std::make_shared<engine::Material>("Voxel/Body");
    // The third colour, green, has to arrive as the primary inner colour, and the true flag as the
    // particle colour override in the body's attributes.
    const Game::DestructibleVoxelColoringData coloring(engine::Color(0.5f, 0.25f, 1.0f, 1.0f), engine::Color::black,
                                                       engine::Color::green, engine::Color::blue, nullptr, true,
                                                       engine::MinMaxGradient(engine::Color::red));
    body->InitializeView(skin, coloring);
    ASSERT_TRUE(body->IsInitializedView());
    EXPECT_TRUE(body->Attributes().OverrideParticleStartColorEnabled);
    const std::shared_ptr<engine::Material>& drawn = view->CachedMaterial();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn, renderer->GetMaterial()) << "the renderer's own copy of the skin";
    EXPECT_EQ(drawn->GetColor("_PrimaryInnerColor"), engine::Color::green);
    EXPECT_FLOAT_EQ(drawn->GetFloat("_ReceiveDamageShockEmissionRate"), 0.0f);

    body->UpdateReceiveDamageShockView(engine::Color::red, 0.5f);
    EXPECT_EQ(drawn->GetColor("_ReceiveDamageShockEmissionColor"), engine::Color::red);
    EXPECT_FLOAT_EQ(drawn->GetFloat("_ReceiveDamageShockEmissionRate"), 0.5f);
}

} // namespace
