/*
 * Checks when a gun asks to shoot, when its warning shows, how a shot leaves the muzzle and how
 * bullets end. MakeGun builds the gun and lets a callback set its fields, RunSeconds then advances
 * the scene, and the times of the gun's requests gather in requests. Some tests call Shoot
 * directly; those about bullets in flight set target, wait for the first shot at one second and
 * then clear target again, so that a single bullet is left to follow.
 */
#include "game/fighters/WeaponGunBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GunFixture.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/behaviours/ParticleController.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/GimmickBounds.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Game::WeaponPistol;

namespace {

class WeaponGunBaseTest : public guns_test::GunTest {
protected:
    void ExpectTimes(const std::vector<float>& expected, const std::string& label) const
    {
        // The sizes must agree before the loop, which indexes both lists; a failed assert leaves
        // this helper at once.
        ASSERT_EQ(requests.size(), expected.size()) << label;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The volley's 0.2 s spacing rounds up to whole steps.
            EXPECT_NEAR(requests[i], expected[i], 0.04f) << label << " #" << i;
        }
    }

    static Utilities::ParticleController* Notice()
    {
        GameObject* object = GameObject::Create("Notice");
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = false;
        // Longer than any wait in these tests, so a warning that disappears was taken away by the
        // gun and did not run out.
        system->main.duration = 10.0f;
        object->AddComponent<engine::ParticleSystemRenderer>();
        return object->AddComponent<Utilities::ParticleController>();
    }

    // A static box at x, solid or a trigger, marked as a gimmick's when asked.
    static engine::BoxCollider* Box(const std::string& name, float x, bool trigger, bool gimmick = false)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({x, 0, 0});
        auto* box = object->AddComponent<engine::BoxCollider>();
        // Thin along x and 4 units high and deep, so a bullet flying along the x axis cannot pass
        // beside it.
        box->SetSize({0.2f, 4, 4});
        box->SetIsTrigger(trigger);
        if (gimmick) {
            object->AddComponent<Game::GimmickBounds>();
            object->AddComponent<Game::GimmickBase>();
        }
        return box;
    }

    std::vector<std::string> ErrorsDuring(const std::function<void()>& action) const
    {
        std::vector<std::string> errors;
        const auto token = engine::Log::MessageReceived().Subscribe(
            [&errors](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) {
                    errors.push_back(text);
                }
            });
        action();
        // The handler refers to the local list, so it must be gone before this function returns.
        engine::Log::MessageReceived().Unsubscribe(token);
        return errors;
    }
};

// A volley's shots are 0.2 s apart and the next wait of 1 s runs from the last of them. Three
// shots thus come at 1.0, 1.2 and 1.4, and the next volley starts at 2.4.
TEST_F(WeaponGunBaseTest, TheGunAsksToShootOnItsOwnRhythmOfScaledTime)
{
    struct Case {
        std::string label;
        int shots;
        bool allowAttack;
        float timeScale;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"one a second", 1, true, 1.0f, {1.0f, 2.0f, 3.0f}},
        {"volleys of three", 3, true, 1.0f, {1.0f, 1.2f, 1.4f, 2.4f, 2.6f, 2.8f}},
        {"not allowed to attack", 1, false, 1.0f, {}},
        {"time standing still", 1, true, 0.0f, {}},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty list, since the requests are gathered across guns.
        requests.clear();
        Game::WeaponArgs args = weapons_test::AllowedArgs();
        args.AllowAttack = c.allowAttack;
        MakeGun([&](WeaponPistol& g) { Field<int>(g, "_numberOfShotsAtTheSameTime") = c.shots; }, args);
        engine::Time::SetTimeScale(c.timeScale);
        // Slightly over 3 s, so that a request due at 3.0 is still counted.
        RunSeconds(3.02);
        // Restored before the next case, which would otherwise begin with the time scale of this
        // one.
        engine::Time::SetTimeScale(1.0f);
        ExpectTimes(c.expected, c.label);
        // Removed at once, so this gun cannot add requests to the next case.
        engine::DestroyImmediate(gun->GetGameObject());
        gun = nullptr;
    }
}

// The first shot comes at 1.0 and the second would be due at 1.2. The abort at 1.1 drops it and
// starts a new wait of 1 s, so the next request comes at 2.1.
TEST_F(WeaponGunBaseTest, AnAbortAbandonsTheVolleyAndDrawsAFreshWait)
{
    MakeGun([](WeaponPistol& g) { Field<int>(g, "_numberOfShotsAtTheSameTime") = 3; });
    RunSeconds(1.1);
    gun->AbortAttack();
    RunSeconds(1.0);
    ExpectTimes({1.0f, 2.1f}, "aborted");
}

TEST_F(WeaponGunBaseTest, TheWarningShowsInTheLastPointSevenSecondsOfTheWaitAndGoesWithIt)
{
    Utilities::ParticleController* notice = Notice();
    engine::Transform* parent = GameObject::Create("NoticeParent")->GetTransform();
    Game::WeaponArgs args = weapons_test::AllowedArgs();
    args.GunShootNoticeEnabled = true;
    MakeGun(
        [&](WeaponPistol& g) {
            // Equal limits leave nothing to chance: the wait is exactly 2 s and the warning is due
            // at 2.0 - 0.7 = 1.3 s. The checks fall at 1.28 (none yet), 1.34 (shown) and 2.04
            // (shot fired, warning gone).
            Field<float>(g, "_shootIntervalRandomMin") = 2.0f;
            Field<float>(g, "_shootIntervalRandomMax") = 2.0f;
            Field<Ref<Utilities::ParticleController>>(g, "_shootNoticeParticleControllerPrefab") = notice;
            Field<Ref<engine::Transform>>(g, "_shootNoticeParticleControllerParent") = parent;
        },
        args);
    RunSeconds(1.28);
    EXPECT_EQ(parent->ChildCount(), 0);
    RunSeconds(0.06);
    EXPECT_EQ(parent->ChildCount(), 1);
    RunSeconds(0.7);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(parent->ChildCount(), 0);
}

// The bullet starts at the muzzle's x and y but at z = 0. In the second case the muzzle (1, 2, -2)
// gives the start (1, 2, 0), and the target at z = 3 gives the facing (0, 0, 1).
TEST_F(WeaponGunBaseTest, AShotFacesFromTheStagePlaneButFliesFromTheMuzzleAndRecoilsAgainstIt)
{
    struct Case {
        Vector3 muzzle;
        Vector3 target;
        Vector3 facing;
        Vector3 recoil;
    };
    for (const Case& c : {Case{{0, 0, 0}, {5, 0, 0}, {1, 0, 0}, {-10, 0, 0}},
                          Case{{1, 2, -2}, {1, 2, 3}, {0, 0, 1}, {0, 0, -10}}}) {
        MakeGun();
        gun->GetTransform()->SetPosition(c.muzzle);
        engine::Transform* goal = GameObject::Create("Goal")->GetTransform();
        goal->SetPosition(c.target);
        const Vector3 shot = gun->Shoot(nullptr, goal);
        EXPECT_NEAR(Vector3::Distance(shot, c.recoil), 0.0f, 1e-4f);
        const Game::Bullet* bullet = gun->Bullets().back().Get();
        EXPECT_EQ(bullet->GetTransform()->Parent(), physicsRoot->GetTransform());
        EXPECT_EQ(bullet->GetTransform()->Position(), Vector3(c.muzzle.x, c.muzzle.y, 0));
        EXPECT_NEAR(Vector3::Distance(bullet->GetTransform()->Forward(), c.facing), 0.0f, 1e-4f);
        // The recoil returned by Shoot is the exact opposite of the bullet's velocity, 10 units
        // per second here.
        EXPECT_NEAR(Vector3::Distance(bullet->GetComponent<engine::Rigidbody>()->Velocity(), -c.recoil), 0.0f, 1e-3f);
        engine::DestroyImmediate(gun->GetGameObject());
    }
}

TEST_F(WeaponGunBaseTest, AMissingOrWrongTemplateFiresNothingWithAnErrorAndNoRecoil)
{
    // Held for the whole test, because the prefab pointer used below points into this template.
    std::unique_ptr<engine::Template> body = engine::Template::Read(
        R"({ "name": "NotABullet", "components": [ { "type": "engine::Rigidbody" } ] })", "NotABullet.json", nullptr);
    for (engine::Component* prefab : {static_cast<engine::Component*>(nullptr),
                                      static_cast<engine::Component*>(body->Root().GetComponent<engine::Rigidbody>())}) {
        MakeGun([&](WeaponPistol& g) { Field<Ref<engine::Component>>(g, "_bulletPrefab") = prefab; });
        // Starts non-zero, so the zero expected below must come from Shoot.
        Vector3 recoil(1, 1, 1);
        const std::vector<std::string> errors =
            ErrorsDuring([&] { recoil = gun->Shoot(nullptr, GameObject::Create("Target")->GetTransform()); });
        EXPECT_EQ(recoil, Vector3::zero);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], prefab == nullptr ? "[WeaponGunBase] Bullet prefab is not assigned!"
                                               : "[WeaponGunBase] _bulletPrefab must be of type Bullet or its subclass!");
        EXPECT_TRUE(gun->Bullets().empty());
        // No copy of the wrong template may be left in the scene after the refused shot.
        EXPECT_EQ(GameObject::Find("NotABullet(Clone)"), nullptr);
    }
}

// The bullet passes the trigger box at 1, which carries no gimmick marker, and breaks on the solid
// wall at 2. Its position beyond 1.5 shows that the wall stopped it and not the ghost.
TEST_F(WeaponGunBaseTest, ABulletBreaksOnTheStageWithoutAReportAndIsGoneTheStepAfter)
{
    MakeGun();
    int reports = 0;
    gun->OnAttacked.Subscribe([&reports](Game::AttackingData&, engine::Collider*, engine::Collider*) { ++reports; });
    Box("Ghost", 1.0f, true);
    Box("Wall", 2.0f, false);
    target = GameObject::Create("Target")->GetTransform();
    target->SetPosition({5, 0, 0});
    RunSeconds(1.0);
    target = nullptr;
    ASSERT_EQ(gun->Bullets().size(), 1u);
    const Ref<Game::Bullet> bullet = gun->Bullets().front();
    // The time limit ends the loop if the bullet never hits anything; the assert after it then
    // fails.
    while (!bullet->IsStartedDestroyTimer() && engine::Time::FrameTime() < 3.0f) {
        RunFrame();
    }
    ASSERT_TRUE(bullet->IsStartedDestroyTimer());
    EXPECT_GT(bullet->GetPosition().x, 1.5f);
    // In the step of the hit the bullet is still listed; it leaves the list one frame later.
    EXPECT_EQ(gun->Bullets().size(), 1u);
    RunFrame();
    EXPECT_TRUE(gun->Bullets().empty());
    EXPECT_EQ(reports, 0);
}

// The boxes overlap and their near faces are 0.05 apart. At 10 units per second the bullet crosses
// that gap in 0.005 s, and neither entry may hide the other.
TEST_F(WeaponGunBaseTest, TwoGimmicksEnteredInOneStepAreBothReported)
{
    MakeGun();
    std::vector<std::string> heard;
    gun->OnAttacked.Subscribe([&heard](Game::AttackingData& data, engine::Collider* other, engine::Collider*) {
        heard.push_back(other->Name() + " " + std::to_string(static_cast<int>(data.AttackingDamageValue)));
    });
    Box("Crate", 1.0f, true, true);
    Box("Barrel", 1.05f, true, true);
    target = GameObject::Create("Target")->GetTransform();
    target->SetPosition({5, 0, 0});
    RunSeconds(1.5);
    // Sorted because the order of the two reports is not part of the check.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"Barrel 10", "Crate 10"}));
}

TEST_F(WeaponGunBaseTest, ABulletThatTouchesNothingIsGoneTenPhysicsSecondsAfterItsShot)
{
    MakeGun();
    target = GameObject::Create("Target")->GetTransform();
    target->SetPosition({5, 0, 0});
    RunSeconds(1.0);
    target = nullptr;
    ASSERT_EQ(gun->Bullets().size(), 1u);
    const Ref<Game::Bullet> bullet = gun->Bullets().front();
    // Copied now, since the bullet will be gone when the age is checked.
    const float shotAt = bullet->ShotTime();
    // Stops just short of the ten seconds; the 0.04 s that follow carry the bullet past them. The
    // age is measured in physics time from the shot, not from the start of the test.
    RunSeconds(9.98);
    EXPECT_TRUE(bullet.IsAlive());
    RunSeconds(0.04);
    EXPECT_FALSE(bullet.IsAlive());
    EXPECT_GE(engine::Time::PhysicsTime() - shotAt, Game::WeaponGunBase::kBulletLifetime);
}

} // namespace
