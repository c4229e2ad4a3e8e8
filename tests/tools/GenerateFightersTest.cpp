/*
 * Runs the fighter generator as a separate program and judges its output by repeatability, by
 * agreement with the build's copy and by size, then loads the fighter into the engine and tests
 * how it behaves. The plain tests write to temporary folders and work on maps from relative path
 * to file contents. The fixture tests go through the resource system; those on the content check
 * damage an instance on purpose and compare the fault texts that come back with the expected ones.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/app/ProgramRun.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Mesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/Character.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/WeaponSetting.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/Cubrit/CbHelper.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "tools/fighter/FighterBody.h"
#include "tools/fighter/FighterContentCheck.h"

namespace {

// Binary mode keeps line endings as they are. A file that cannot be opened reads as an empty
// string, which then differs from any counterpart with content.
std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file below the folder by its relative path.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // The folder's own path is left out of the key, so runs into two different temporary
            // folders can be compared as whole maps.
            files[std::filesystem::relative(entry.path(), folder).string()] = Bytes(entry.path());
        }
    }
    return files;
}

// Compresses in memory and keeps only the count, which includes the gzip header and trailer.
std::size_t GzippedSize(const std::string& bytes)
{
    z_stream stream{};
    // 15 + 16: a gzip wrapper, as the package's compression would write it.
    EXPECT_EQ(Z_OK, deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY));
    // deflateBound needs the initialized stream, as the worst case depends on its settings. With
    // that much room a single call with Z_FINISH completes; a smaller buffer could stop it short
    // of Z_STREAM_END.
    std::vector<unsigned char> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    // zlib declares its input pointer without const by default, but deflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(Z_STREAM_END, deflate(&stream, Z_FINISH));
    deflateEnd(&stream);
    return stream.total_out;
}

// Passes the source asset folder and the output folder to the generator. A non-zero exit is
// recorded as a failure with the program's error output, and whatever was written is still
// returned.
std::map<std::string, std::string> Generate(const TemporaryDirectory& folder)
{
    const auto run = engine::test::ProgramRun::Of(std::string(PENMARROW_SOURCE_DIR) + "/assets " + folder.Path().string(),
                                                  "", "", PENMARROW_GENERATE_FIGHTERS);
    EXPECT_EQ(0, run.exitCode) << run.err;
    return FilesBelow(folder.Path());
}

class GeneratedFighterTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
    }

    engine::test::LogCapture log_;
};

} // namespace

TEST(GenerateFighters, WritesTheSameBytesEveryRunAsTheBuildDid)
{
    TemporaryDirectory first;
    TemporaryDirectory second;
    const auto files = Generate(first);
    // Two runs that wrote nothing would compare equal, so one known file is required first.
    ASSERT_TRUE(files.contains("Resources/Characters/Fighter.json"));
    EXPECT_EQ(files, Generate(second));
    // Walks the fresh output only, so the build's folder may hold other generated content as well.
    for (const auto& [path, bytes] : files) {
        EXPECT_EQ(bytes, Bytes(std::filesystem::path(PENMARROW_GENERATED_ASSETS_DIR) / path)) << path;
    }
}

// The playable edition is one file of at most 5 MB; the fighter's share is fixed.
TEST(GenerateFighters, EverythingWrittenFitsItsShareOfThePlayableEdition)
{
    // 614,400 bytes unpacked and 153,600 gzipped.
    constexpr std::size_t kBudget = 600 * 1024;
    constexpr std::size_t kGzippedBudget = 150 * 1024;
    TemporaryDirectory folder;
    std::size_t total = 0;
    std::size_t gzipped = 0;
    std::string sizes;
    for (const auto& [path, bytes] : Generate(folder)) {
        total += bytes.size();
        // Each file is packed by itself, so repetition between files saves nothing and each one
        // adds its own header and trailer to the sum.
        const std::size_t packed = GzippedSize(bytes);
        gzipped += packed;
        sizes += path + ": " + std::to_string(bytes.size()) + " (" + std::to_string(packed) + " gzipped)\n";
    }
    EXPECT_LE(total, kBudget) << sizes;
    EXPECT_LE(gzipped, kGzippedBudget) << sizes;
    // Printed on success too, which shows how much of the budget is left.
    std::cout << "fighter content: " << total << " bytes, " << gzipped << " gzipped\n";
}

TEST_F(GeneratedFighterTest, ReadsWithoutWarningAndPassesItsContentCheck)
{
    const auto fighter = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
    ASSERT_TRUE(fighter);
    EXPECT_TRUE(log_.warnings.empty()) << log_.warnings.front();
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
    // Comparing with an empty list, rather than asking whether it is empty, makes gtest print the
    // faults it finds.
    EXPECT_EQ(std::vector<std::string>{}, fighters::CheckFighter(fighter->Root(), fighters::kFighterTemplate));
}

TEST_F(GeneratedFighterTest, ContentCheckNamesFileObjectAndFieldOfABrokenBody)
{
    const auto fighter = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
    ASSERT_TRUE(fighter);
    // The damage below is done to an instance, not to the loaded template.
    engine::GameObject* copy = engine::Instantiate(fighter->Root());
    engine::Transform* chest = copy->GetTransform()->Find("Ragdoll/Body/Hips/Spine/Chest");
    auto* part = chest->Find("0")->GetGameObject()->GetComponent<Game::DestructibleVoxelParts>();
    // A neighbour list that names a part far away, which does not name it back.
    auto& neighbours =
        engine::FieldList(*part).Get<std::vector<engine::Ref<Game::DestructibleVoxelParts>>>("_neighborPartsList");
    auto* foot = copy->GetTransform()->Find("Ragdoll/Body/Hips/UpperLeg.R/LowerLeg.R/Foot.R/0");
    // Only the chest part's list gains an entry. The foot's own list is left alone, which makes
    // the link one-sided and gives the third fault below.
    neighbours.emplace_back(foot->GetGameObject()->GetComponent<Game::DestructibleVoxelParts>());
    // A part moved under another bone.
    chest->Find("1")->SetParent(copy->GetTransform()->Find("Ragdoll/Body/Hips/Spine"));

    // Moving the one part gives two faults: the chest still lists it, and the part still names the
    // chest as its bone while hanging from the spine.
    const std::vector<std::string> faults = fighters::CheckFighter(*copy, "Characters/Fighter");
    const std::vector<std::string> expected = {
        R"(Characters/Fighter: object "Ragdoll/Body/Hips/Spine/Chest": VoxelParts: lists a part that is not its child)",
        R"(Characters/Fighter: object "Ragdoll/Body/Hips/Spine/1": _parentVoxelBone: not the bone it hangs from)",
        R"(Characters/Fighter: object "Ragdoll/Body/Hips/Spine/Chest/0": _neighborPartsList: a neighbour that does not list it back)",
    };
    for (const std::string& fault : expected) {
        EXPECT_NE(faults.end(), std::find(faults.begin(), faults.end(), fault)) << fault;
    }
    // The loop accepts the faults in any order; the matching count then rules out extra ones.
    EXPECT_EQ(expected.size(), faults.size()) << testing::PrintToString(faults);
}

TEST_F(GeneratedFighterTest, ContentCheckNamesTheBrokenExtrasOfAFighter)
{
    const auto fighter = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
    ASSERT_TRUE(fighter);
    engine::GameObject* copy = engine::Instantiate(fighter->Root());
    // Removed at once, because the check runs right after these lines with no frame in between.
    engine::DestroyImmediate(copy->GetTransform()->Find("IKTargets/Foot.R/Goal")->GetGameObject());
    // The two line movers are broken to different depths, this one losing its ribbon and the next
    // its whole view, yet both must give the same message.
    engine::DestroyImmediate(copy->GetTransform()->Find("LineMovers/Spine/View/Ribbon")->GetGameObject());
    engine::DestroyImmediate(copy->GetTransform()->Find("LineMovers/Weapon/View")->GetGameObject());
    engine::DestroyImmediate(copy->GetTransform()->Find("WeaponManager")->GetGameObject());
    // The collider stays in place and only its trigger flag changes, so the check has to look at
    // its state and not just its presence.
    copy->GetTransform()->Find("Bounds")->GetGameObject()->GetComponent<engine::SphereCollider>()->SetIsTrigger(false);

    // Five changes, five faults, in the order the check reports them and not the order they were
    // made: the weapon manager is removed fourth but named first. The whole list is compared, so
    // reordering the check means reordering this.
    const std::vector<std::string> expected = {
        R"(Characters/Fighter: object "WeaponManager": Game::CharacterWeaponManager: missing)",
        R"(Characters/Fighter: object "IKTargets/Foot.R": _chaseTarget: missing)",
        R"(Characters/Fighter: object "LineMovers/Spine": _lineRendererController: no line view with both its renderers)",
        R"(Characters/Fighter: object "LineMovers/Weapon": _lineRendererController: no line view with both its renderers)",
        R"(Characters/Fighter: object "Bounds": engine::SphereCollider: no trigger on the layer "CharacterBounds")",
    };
    EXPECT_EQ(expected, fighters::CheckFighter(*copy, "Characters/Fighter"));
}

TEST_F(GeneratedFighterTest, ContentCheckNamesAMisplacedSwordSlotAndAMiswiredFighter)
{
    const auto fighter = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
    ASSERT_TRUE(fighter);
    engine::GameObject* copy = engine::Instantiate(fighter->Root());
    auto* manager = copy->GetTransform()->Find("WeaponManager")->GetGameObject()->GetComponent<Game::CharacterWeaponManager>();
    ASSERT_NE(nullptr, manager);
    // A reference into the live component, found by field name, so the assignments below change
    // the copy in place.
    auto& main = engine::FieldList(*manager).Get<Game::WeaponSetting>("_mainWeaponSetting");
    main.SpawnAnchor = copy->GetTransform()->Find("Ragdoll/Body/Hips/Spine/WeaponAnchor");
    // Anchor and joint belong to the same setting but are reported as separate faults.
    main.ConstraintJoint = nullptr;
    auto* character = copy->GetComponent<Game::Character>();
    ASSERT_NE(nullptr, character);
    // The weapon's line mover has the right type for this field, so the mistake shows only when it
    // is compared with the component at the expected path.
    engine::FieldList(*character).Get<engine::Ref<Game::LineMover>>("_spineLineMover") =
        copy->GetTransform()->Find("LineMovers/Weapon")->GetGameObject()->GetComponent<Game::LineMover>();

    // Object paths are relative to the fighter's root, so the root itself appears as an empty
    // name.
    const std::vector<std::string> expected = {
        R"(Characters/Fighter: object "WeaponManager": _mainWeaponSetting.SpawnAnchor: not the right hand's weapon anchor)",
        R"(Characters/Fighter: object "WeaponManager": _mainWeaponSetting.ConstraintJoint: not the right hand's joint)",
        R"(Characters/Fighter: object "": _spineLineMover: not the component at "LineMovers/Spine")",
    };
    EXPECT_EQ(expected, fighters::CheckFighter(*copy, "Characters/Fighter"));
}

TEST_F(GeneratedFighterTest, InitializesAsOneSkinnedBodyOfItsTaggedParts)
{
    const auto fighter = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
    ASSERT_TRUE(fighter);
    engine::GameObject* copy = engine::Instantiate(*fighter);
    auto* ragdoll = copy->GetComponentInChildren<Game::DestructibleVoxelRagdoll>();
    ASSERT_NE(nullptr, ragdoll);
    Game::DestructibleVoxelRagdollArgs args;
    args.ReinforcementRateMultiplier = 1.0;
    // The ragdoll is brought up by hand, Prepare before Initialize, and the skinned mesh is
    // examined only after both.
    ragdoll->Prepare();
    ragdoll->Initialize(args);

    const auto* renderer = copy->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(312, renderer->BoneCount());
    ASSERT_TRUE(renderer->SharedMesh());
    // Each bone carries one cube of 24 vertices, four for each of six faces: 312 * 24 = 7488. A
    // change in the number of body parts changes both figures.
    EXPECT_EQ(312 * 24, renderer->SharedMesh()->VertexCount());
    const int partLayer = engine::LayerNames::NameToLayer("DestructibleVoxelPartMesh");
    const int ragdollLayer = engine::LayerNames::NameToLayer("Ragdoll");
    for (const auto* part : copy->GetComponentsInChildren<Game::DestructibleVoxelParts>()) {
        EXPECT_EQ(Game::DestructibleVoxelParts::DEFAULT_TAG_NAME, part->GetGameObject()->Tag());
        EXPECT_EQ(partLayer, part->GetGameObject()->Layer());
    }
    for (const auto& joint : ragdoll->ActiveRagdollController()->ActiveRagdollJoints()) {
        EXPECT_EQ(ragdollLayer, joint->GetGameObject()->Layer()) << joint->Name();
    }
    // Parts and joints belong to the same body, so contacts between their two layers would make
    // the body push against itself.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(ragdollLayer, partLayer));
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

TEST_F(GeneratedFighterTest, DefaultVoxelMeshIsAUnitCubeOfSixOuterFaces)
{
    const auto cube = Cubrit::CbHelper::GetDefaultVoxelMesh();
    ASSERT_NE(nullptr, cube);
    // Faces do not share corners: 6 faces of 4 vertices make 24, where a cube with shared corners
    // would have 8. Two triangles a face make 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(24, cube->VertexCount());
    EXPECT_EQ(36u, cube->Triangles().size());
    EXPECT_EQ(engine::Vector3(1, 1, 1), cube->GetBounds().Size());
    for (const engine::Vector2& uv2 : cube->Uv2()) {
        EXPECT_GE(uv2.y, 2.0f) << "every face is coded outer";
    }
}

// The line shader multiplies its strip's colours by the material's texture.
TEST_F(GeneratedFighterTest, DebrisTrailMaterialDrawsItsStripsAtSixTenthsAlpha)
{
    const auto trail = engine::Resources::Load<engine::Material>("Materials/VoxelTrail");
    ASSERT_TRUE(trail);
    const auto tint = trail->GetTexture("_MainTex");
    ASSERT_TRUE(tint);
    // With a single pixel in the texture, the reads at (0, 0) below cover all of it.
    ASSERT_EQ(1, tint->Width() * tint->Height());
    // The tolerance is half a step of an 8-bit channel; 0.6 * 255 is exactly 153, so the value can
    // be stored without loss.
    EXPECT_NEAR(0.6f, tint->GetPixel(0, 0).a, 0.5f / 255.0f);
    // With channels between 0 and 1 the product is 1 only if all three are 1, so the tint is white
    // and changes nothing but alpha.
    EXPECT_EQ(1.0f, tint->GetPixel(0, 0).r * tint->GetPixel(0, 0).g * tint->GetPixel(0, 0).b);
}
