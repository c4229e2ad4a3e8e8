/*
 * Tests a missile's fuse, its choice of what to explode on, and its delayed request to be
 * destroyed. Launched makes a missile from a JSON template, records the names its hit event
 * reports, and sends it off. The tests then call the trigger handler themselves instead of waiting
 * for a real contact. Time passes through RunSeconds, but the missile's state is read after a
 * following ManualFixedUpdate.
 */
#include "game/fighters/Missile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/GimmickBounds.h"

using engine::GameObject;

namespace {

// A missile with a one-second fuse, stepped by hand after frames of 1/64 s.
class MissileTest : public guns_test::GunTest {
protected:
    // The hit listener is attached before the launch and writes to the fixture's list, which
    // outlives this call. A test using several missiles has to clear that list between them.
    Game::Missile* Launched()
    {
        auto* missile = engine::Instantiate(*missileTemplate_->Root().GetComponent<Game::Missile>());
        missile->Initialize();
        missile->OnHit.Subscribe([this](Game::Missile*, engine::Collider* other, engine::Collider*) {
            heard_.push_back(other->Name());
        });
        missile->Launch({0, 0, 3});
        return missile;
    }

    static engine::Collider* Thing(const std::string& name, bool trigger, int layer, bool gimmick)
    {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(trigger);
        // The two gimmick components are what sets the first case apart from an ordinary trigger.
        if (gimmick) {
            object->AddComponent<Game::GimmickBounds>();
            object->AddComponent<Game::GimmickBase>();
        }
        return box;
    }

    std::unique_ptr<engine::Template> missileTemplate_ = engine::Template::Read(
        R"({ "name": "Missile", "components": [
             { "type": "engine::Rigidbody", "id": "body", "useGravity": false },
             { "type": "engine::SphereCollider", "radius": 0.1, "isTrigger": true },
             { "type": "Game::CollisionEventHandlersBroadcast", "id": "relay" },
             { "type": "Game::Missile", "_rigidbody": { "ref": "#body" },
               "_collisionEventHandlersBroadcast": { "ref": "#relay" } } ] })",
        "Missile.json", nullptr);
    std::vector<std::string> heard_;
};

TEST_F(MissileTest, AMissileExplodesOnlyOnceItsFuseIsLiveAndReportsOnlyWhatItHits)
{
    struct Case {
        std::string label;
        bool trigger;
        int layer;
        bool gimmick;
        bool explodes;
        bool heard;
    };
    // A gimmick sets the missile off and is reported, a solid stage collider sets it off silently,
    // and a plain trigger on layer 5 does neither.
    const Case cases[] = {
        {"gimmick", true, 0, true, true, true},
        {"stage", false, 0, false, true, false},
        {"another layer's trigger", true, 5, false, false, false},
    };
    for (const Case& c : cases) {
        heard_.clear();
        Game::Missile* missile = Launched();
        engine::Collider* other = Thing(c.label, c.trigger, c.layer, c.gimmick);
        engine::Collider* own = missile->GetComponent<engine::Collider>();
        // The first contact comes before the fuse is live and must have no effect. It also counts
        // towards the later size check: had it been reported, the gimmick case would hold two
        // names instead of one.
        missile->OnTriggerEnterHandler(other, own);
        EXPECT_FALSE(missile->NeedsStartDestroyTimer()) << c.label;
        RunSeconds(1.0);
        missile->ManualFixedUpdate();
        ASSERT_TRUE(missile->IsFuseActive()) << c.label;
        missile->OnTriggerEnterHandler(other, own);
        EXPECT_EQ(missile->NeedsStartDestroyTimer(), c.explodes) << c.label;
        EXPECT_EQ(heard_.size(), c.heard ? 1u : 0u) << c.label;
    }
}

TEST_F(MissileTest, AnExplodedMissileAsksToBeDestroyedAFifthOfASecondAfterItsTimerStarts)
{
    Game::Missile* missile = Launched();
    // The timer is started directly, so neither a hit nor a live fuse is involved.
    missile->StartDestroyTimer();
    // The checks fall on either side of 0.2 s, at 0.19 and about 0.21. In frames of 1/64 s, 12
    // frames are 0.1875 s and 13 are 0.203 s.
    RunSeconds(0.19);
    missile->ManualFixedUpdate();
    EXPECT_FALSE(missile->NeedsDestroy());
    RunSeconds(0.02);
    missile->ManualFixedUpdate();
    // NeedsDestroy is a request only. The missile still exists, which is why its damage and force
    // can be read afterwards.
    EXPECT_TRUE(missile->NeedsDestroy());
    EXPECT_EQ(missile->DamageValue(), 50.0f);
    EXPECT_EQ(missile->ImpactForce(), 100.0f);
}

} // namespace
