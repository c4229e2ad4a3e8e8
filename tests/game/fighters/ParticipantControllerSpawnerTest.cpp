/*
 * Tests where a spawner gets its participant from and where it puts it. A participant already
 * placed under the spawner is reused, otherwise the row matching the requested type is
 * instantiated, and without a match the result is null and an error is logged. Whatever is spawned
 * goes under the configured parent with a neutral local pose, or stays under the spawner with a
 * warning when no parent is set. AddSpawner and AddRow fill the spawner's fields through FieldList
 * before Spawn is called.
 */
#include "game/fighters/ParticipantControllerSpawner.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/fighters/EngineLogCapture.h"
#include "game/fighters/PreviewParticipantController.h"

using engine::Vector3;
using Game::CharacterType;
using Game::ParticipantControllerSpawner;

namespace {

class ParticipantControllerSpawnerTest : public scene_test::SceneTest {
protected:
    // A null parent is allowed and stands for a spawner whose parent was never set.
    ParticipantControllerSpawner* AddSpawner(engine::Transform* parent)
    {
        engine::GameObject* object = engine::GameObject::Create("Spawner");
        object->GetTransform()->SetPosition({4, 0, 0});
        auto* spawner = object->AddComponent<ParticipantControllerSpawner>();
        engine::FieldList(*spawner).Get<engine::Ref<engine::Transform>>("_participantParent") = parent;
        return spawner;
    }

    // A row of the spawner instantiating a template participant of `type`.
    void AddRow(ParticipantControllerSpawner& spawner, CharacterType type)
    {
        prototype_ = std::shared_ptr<engine::Template>(engine::Template::Read(
            R"({"name": "Participant", "components": [{"type": "engine::Transform"},
                {"type": "Game::PreviewParticipantController"}], "children": []})",
            "Participant.json", nullptr));
        Game::ParticipantControllerSpawnerData row;
        row.CharacterType = type;
        // This shared pointer points at a component inside the template but shares ownership of
        // the whole template. The row therefore keeps the template alive even after another AddRow
        // replaces prototype_. An ordinary shared pointer to the component would try to delete an
        // object the template owns.
        row.ParticipantControllerPrefab = std::shared_ptr<Game::ParticipantController>(
            prototype_, prototype_->Root().GetComponent<Game::ParticipantController>());
        engine::FieldList(spawner)
            .Get<std::vector<Game::ParticipantControllerSpawnerData>>("_participantControllerSpawnerDataList")
            .push_back(row);
    }

    // Neutral means zero position, no rotation and a scale of one, measured relative to the
    // parent.
    static void ExpectZeroLocalPose(const engine::Transform& transform)
    {
        EXPECT_EQ(Vector3::zero, transform.LocalPosition());
        EXPECT_EQ(Vector3(1, 1, 1), transform.LocalScale());
        EXPECT_EQ(engine::Quaternion::identity, transform.LocalRotation());
    }

    // Created with the fixture, before the test body, so a test can pass it to AddSpawner
    // directly.
    engine::Transform* level = engine::GameObject::Create("Level")->GetTransform();

private:
    std::shared_ptr<engine::Template> prototype_;
};

TEST_F(ParticipantControllerSpawnerTest, PlacedParticipantIsReusedAndTakesItsSkinFromItsBehaviour)
{
    ParticipantControllerSpawner* spawner = AddSpawner(level);
    // The row could also satisfy the request, so getting the placed object back shows that a
    // placed participant takes precedence.
    AddRow(*spawner, CharacterType::Default);
    engine::GameObject* placed = engine::GameObject::Create("Placed", spawner->GetTransform());
    // An offset and a scale of 2 make the later pose check meaningful, since a new object might
    // already have a neutral pose.
    placed->GetTransform()->SetLocalPosition({1, 2, 3});
    placed->GetTransform()->SetLocalScale({2, 2, 2});
    auto* participant = placed->AddComponent<Game::PreviewParticipantController>();
    // The skin is set in the behaviour data alone, so reading "Red" from SkinId after Spawn shows
    // that it was taken from there.
    engine::FieldList(*participant).Get<Game::ParticipantControllerBehaviour>("_participantBehaviour").SkinId = "Red";

    EXPECT_EQ(participant, spawner->Spawn({CharacterType::Default}));
    EXPECT_EQ(level, placed->GetTransform()->Parent());
    ExpectZeroLocalPose(*placed->GetTransform());
    EXPECT_EQ("Red", participant->SkinId());
}

TEST_F(ParticipantControllerSpawnerTest, RowOfTheTypeIsInstantiatedUnderTheParent)
{
    ParticipantControllerSpawner* spawner = AddSpawner(level);
    // No participant is placed under this spawner, so the row is the one source left.
    AddRow(*spawner, CharacterType::PID);
    Game::ParticipantController* participant = spawner->Spawn({CharacterType::PID});
    ASSERT_NE(nullptr, participant);
    EXPECT_EQ(level, participant->GetTransform()->Parent());
    ExpectZeroLocalPose(*participant->GetTransform());
}

TEST_F(ParticipantControllerSpawnerTest, NothingToSpawnIsAnErrorAndAMissingParentKeepsItUnderTheSpawner)
{
    // The capture has to exist before the first Spawn so that it sees both messages.
    fighter_test::EngineLogCapture log;
    ParticipantControllerSpawner* spawner = AddSpawner(nullptr);
    AddRow(*spawner, CharacterType::Default);
    // The only row is of type Default, so asking for PID finds neither a placed participant nor a
    // matching row.
    EXPECT_EQ(nullptr, spawner->Spawn({CharacterType::PID}));
    EXPECT_EQ(1, log.Count(engine::LogType::Error, "[ParticipantControllerSpawner.Spawn] Spawner"));

    Game::ParticipantController* participant = spawner->Spawn({CharacterType::Default});
    ASSERT_NE(nullptr, participant);
    EXPECT_EQ(spawner->GetTransform(), participant->GetTransform()->Parent());
    // The count covers both calls, so the failed and the successful spawn together give one
    // warning about the parent.
    EXPECT_EQ(1, log.Count(engine::LogType::Warning, "_participantParent is not set"));
}

} // namespace
