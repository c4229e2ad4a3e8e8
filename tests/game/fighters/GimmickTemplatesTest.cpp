#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/fighters/DeadBounds.h"
#include "game/fighters/GimmickBomb.h"
#include "game/fighters/GimmickManager.h"
#include "game/fighters/GimmickMove.h"
#include "game/fighters/GimmickSlip.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/flow/StageController.h"

using engine::GameObject;

namespace {

class GimmickTemplatesTest : public scene_test::SceneTest {
protected:
    static GameObject* Spawn(const std::string& path)
    {
        const std::shared_ptr<engine::Template> loaded = engine::Resources::Load<engine::Template>(path);
        return loaded != nullptr ? engine::Instantiate(*loaded) : nullptr;
    }

    AuthoredAssetsScope assets_{PENMARROW_SOURCE_DIR "/assets"};
};

TEST_F(GimmickTemplatesTest, EachGimmickTemplateLoadsAsItsKindAndBreaksAsOne)
{
    struct Case {
        std::string path;
        double damageToBreak;
    };
    for (const Case& c : {Case{"Gimmicks/TreasureBox", 30}, Case{"Gimmicks/SlipSpikes", 0}, Case{"Gimmicks/Mover", 0},
                          Case{"Gimmicks/Bomb", 0}}) {
        GameObject* object = Spawn(c.path);
        ASSERT_NE(object, nullptr) << c.path;
        auto* gimmick = object->GetComponent<Game::GimmickBase>();
        ASSERT_NE(gimmick, nullptr) << c.path;
        gimmick->Initialize(nullptr);
        EXPECT_NE(gimmick->LookAtTarget(), nullptr) << c.path;
        if (c.damageToBreak > 0) {
            EXPECT_TRUE(gimmick->ApplyDamage(c.damageToBreak)) << c.path;
            EXPECT_TRUE(gimmick->IsBroken()) << c.path;
        }
        Game::GimmickBase* found = nullptr;
        EXPECT_TRUE(Game::GimmickBase::TryGetComponent(object, found)) << c.path;
    }
}

TEST_F(GimmickTemplatesTest, TheStageHoldsItsFallOutBoundsAndATreasureBoxThatBreaksInThem)
{
    GameObject* stageObject = Spawn("Stages/Stage_Default");
    ASSERT_NE(stageObject, nullptr);
    auto* stage = stageObject->GetComponent<Game::StageController>();
    auto* bounds = stageObject->GetComponentInChildren<Game::DeadBounds>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->BoundsTriggerType(), Game::TriggerBounds::TriggerType::Dead);

    auto* manager = GameObject::Create("Gimmicks")->AddComponent<Game::GimmickManager>();
    manager->Initialize(nullptr, stage, nullptr);
    ASSERT_EQ(manager->Gimmicks().size(), 1u);
    Game::GimmickBase* box = manager->Gimmicks().front().Get();
    bounds->OnTriggerEnterHandler(box->GetComponent<engine::Collider>(), bounds->GetComponent<engine::Collider>());
    EXPECT_TRUE(box->IsBroken());
}

} // namespace
