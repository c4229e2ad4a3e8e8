/*
 * Checks an effect controller that wraps a particle system, and a pool that hands out copies of
 * such effects. Tests build a short burst effect, start it with Play and step frames of 0.02 s,
 * watching position, play state, events and the lifetime of the object. Much of the behaviour
 * shows up when a frame runs and not in the call itself: chasing a target, raising OnUpdatePlaying
 * and self-destruction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MathExpect.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/behaviours/FrameStepping.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/ParticlePool.h"
#include "engine/core/FieldList.h"

using engine::GameObject;
using engine::Vector3;
using Utilities::ParticleController;

namespace {

// A one-shot burst: 0.1 s of emission, particles living 0.2 s.
ParticleController* AddEffect(const std::string& name)
{
    GameObject* object = GameObject::Create(name);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.loop = false;
    // Keeps the system idle until a test calls Play, so its time starts at a known moment.
    system->main.playOnAwake = false;
    system->main.duration = 0.1f;
    system->main.startLifetime = 0.2f;
    system->main.startSpeed = 0.0f;
    // With no steady emission, the five particles of the burst are born at time 0 and die together
    // at 0.2 s, which is ten frames.
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts = {engine::Burst(0.0f, 5)};
    object->AddComponent<engine::ParticleSystemRenderer>();
    // Added last, because the controller looks for its particle system as soon as it is added and
    // logs an error if there is none.
    return object->AddComponent<ParticleController>();
}

engine::Camera* AddMainCamera(const Vector3& position)
{
    GameObject* object = GameObject::Create("Main Camera");
    // The tag is what makes this the main camera, and it is in place before the camera component
    // exists.
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<engine::Camera>();
}

class ParticleControllerTest : public behaviours_test::FrameStepping {};

} // namespace

TEST_F(ParticleControllerTest, PlayAtAPointIsPulledTowardTheMainCameraByTheClampedRate)
{
    // The effect moves from the play point toward the camera by the rate, held between 0 and 1.
    // With the camera at (0, 10, -10), a rate of 0.1 gives (0, 1, -1), 1.5 counts as 1 and lands
    // on the camera, and -0.5 counts as 0.
    struct Case {
        float rate;
        bool enabled;
        bool camera;
        Vector3 expected;
    };
    const Case cases[] = {
        {0.1f, true, true, {0, 1, -1}},
        {1.5f, true, true, {0, 10, -10}},
        {-0.5f, true, true, {0, 0, 0}},
        {0.1f, true, false, {0, 0, 0}},
        {0.1f, false, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::Camera* camera = c.camera ? AddMainCamera({0, 10, -10}) : nullptr;
        ParticleController* effect = AddEffect("Spark");
        engine::FieldList fields(*effect);
        fields.Get<bool>("_autoOffsetToCameraEnabled") = c.enabled;
        fields.Get<float>("_offsetToCameraRate") = c.rate;

        effect->Play(Vector3::zero);

        EXPECT_TRUE(Near(effect->GetTransform()->Position(), c.expected))
            << "rate " << c.rate << (c.camera ? "" : ", no camera") << (c.enabled ? "" : ", pull off");
        EXPECT_TRUE(effect->IsPlaying());
        engine::DestroyImmediate(effect->GetGameObject());
        // The camera has to be gone at once, or the later case without a camera would still find
        // this one.
        if (camera != nullptr) {
            engine::DestroyImmediate(camera->GetGameObject());
        }
    }
}

TEST_F(ParticleControllerTest, PlayWhilePlayingRestartsFromTimeZero)
{
    ParticleController* effect = AddEffect("Spark");
    auto* system = effect->GetComponent<engine::ParticleSystem>();
    // Looping keeps the 0.1 s system running, so the second Play meets one that is in mid-course.
    system->main.loop = true;
    effect->Play();
    RunFrames(3);
    ASSERT_GT(system->time(), 0.05f);

    effect->Play();

    // Three frames had brought the time to 0.06 s. After the restart one more frame gives 0.02 s,
    // where a system that had simply gone on would show 0.08 s.
    EXPECT_FLOAT_EQ(0.0f, system->time());
    EXPECT_TRUE(effect->IsPlaying());
    RunFrame();
    EXPECT_NEAR(0.02f, system->time(), 1e-5f);
}

TEST_F(ParticleControllerTest, AChaseTargetOverwritesThePlayPositionEachFrameUntilItIsGone)
{
    ParticleController* effect = AddEffect("Trail");
    GameObject* target = GameObject::Create("Bullet");
    target->GetTransform()->SetPosition({5, 0, 0});
    effect->SetChaseTargetTransform(target->GetTransform());

    // The position passed to Play holds until the next frame, when the chase replaces it with the
    // target's.
    effect->Play({1, 1, 1});
    EXPECT_TRUE(Near(effect->GetTransform()->Position(), {1, 1, 1}));
    RunFrame();
    EXPECT_TRUE(Near(effect->GetTransform()->Position(), {5, 0, 0}));

    // Moves the target just before destroying it, so an effect still following the last known
    // place would end up at 6 and not at the 2 set by hand.
    target->GetTransform()->SetPosition({6, 0, 0});
    engine::DestroyImmediate(target);
    effect->SetPosition({2, 0, 0});
    RunFrame();
    EXPECT_TRUE(Near(effect->GetTransform()->Position(), {2, 0, 0})) << "a destroyed target ends the chase";

    // Clearing the target explicitly has the same result as losing it: the effect stays where it
    // is.
    effect->SetChaseTargetTransform(nullptr);
    RunFrame();
    EXPECT_TRUE(Near(effect->GetTransform()->Position(), {2, 0, 0}));
}

TEST_F(ParticleControllerTest, UpdatePlayingIsRaisedWhilePlayingAndTheObjectGoesOnceTheLastParticleDies)
{
    ParticleController* effect = AddEffect("Explosion");
    int playingFrames = 0;
    effect->OnUpdatePlaying.Subscribe([&playingFrames] { ++playingFrames; });
    // A Ref can be asked whether its object still lives. The raw effect pointer must not be used
    // once the object has destroyed itself.
    const engine::Ref<GameObject> object(effect->GetGameObject());
    effect->SetAutoDestroyOnStop();
    effect->Play();

    RunFrames(8);
    EXPECT_TRUE(object.IsAlive()) << "0.16 s: the particles of 0.2 s still live";
    EXPECT_GT(playingFrames, 0);
    // Thirteen frames make 0.26 s, past the 0.2 s life of the particles. Emission ended at 0.1 s,
    // so the object waits for the last particle and not for the end of emission.
    RunFrames(5);
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(ParticleControllerTest, StoppedEffectIsNotPlayingAndRaisesNothing)
{
    ParticleController* effect = AddEffect("Warning");
    int playingFrames = 0;
    effect->OnUpdatePlaying.Subscribe([&playingFrames] { ++playingFrames; });
    effect->Play();
    // Stops before any frame has run. The count of zero also shows that Play does not raise the
    // event by itself.
    effect->Stop();
    RunFrames(2);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(0, playingFrames);
}

TEST_F(ParticleControllerTest, MaterialValuesGoToOnePrivateCopyAndNeverToTheTemplatesMaterial)
{
    ParticleController* effect = AddEffect("Spark");
    auto* renderer = effect->GetComponent<engine::ParticleSystemRenderer>();
    const auto shared = std::make_shared<engine::Material>("Particles/Unlit");
    renderer->SetSharedMaterial(shared);

    effect->SetFloat("_Intensity", 2.0f);
    // Taken after the first setter, which is the call that swaps the copy in. Later setters must
    // find this same material on the renderer.
    const std::shared_ptr<engine::Material> copy = renderer->SharedMaterial();
    effect->SetFloat("_Fade", 0.5f);
    effect->SetVector("_Offset", {1, 2});

    EXPECT_NE(shared, copy);
    EXPECT_EQ(copy, renderer->SharedMaterial()) << "the second value reuses the copy";
    EXPECT_FLOAT_EQ(2.0f, copy->GetFloat("_Intensity"));
    EXPECT_FLOAT_EQ(0.5f, copy->GetFloat("_Fade"));
    // A two-component value fills the remaining two with zeros.
    EXPECT_EQ(engine::Vector4(1, 2, 0, 0), copy->GetVector("_Offset"));
    // The property is absent from the shared material, so the write went to the copy alone and
    // other users of the material are not affected.
    EXPECT_FALSE(shared->HasProperty("_Intensity"));
}

TEST_F(ParticleControllerTest, WithoutAParticleSystemItSaysSoOnceAndDoesNothing)
{
    // Opened before the component is added, because the error is logged during that call.
    engine::test::LogCapture log;
    auto* effect = GameObject::Create("Broken")->AddComponent<ParticleController>();
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("Broken"));
    EXPECT_NE(std::string::npos, log.errors[0].find("_particleSystem"));

    // None of these calls may log again or fail, which the final count of one error confirms. The
    // effect is used after the frame, so asking for self-destruction must not remove an object
    // that has nothing to play.
    effect->Play({1, 0, 0});
    effect->Stop();
    effect->SetStartColor(engine::Color::red);
    effect->SetAutoDestroyOnStop();
    effect->SetFloat("_Fade", 1.0f);
    RunFrame();
    EXPECT_FALSE(effect->IsValid());
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(1u, log.errors.size());
}

TEST_F(ParticleControllerTest, PoolMakesItsCopiesUnderItsParentAndHandsThemOutInTurn)
{
    ParticleController* prefab = AddEffect("Hit");
    GameObject* parent = GameObject::Create("Effects");
    auto* pool = GameObject::Create("Pool")->AddComponent<Game::ParticlePool>();
    // The fields are filled before Initialize, which reads the count, the prefab and the parent to
    // make the copies.
    engine::FieldList fields(*pool);
    fields.Get<int>("_poolNum") = 3;
    fields.Get<engine::Ref<ParticleController>>("_particleControllerPrefab") = prefab;
    fields.Get<engine::Ref<engine::Transform>>("_poolParent") = parent->GetTransform();
    EXPECT_FALSE(pool->PickObject().IsSet()) << "nothing before Initialize";

    pool->Initialize();
    pool->AddSpawnObjects(1);

    // Three copies come from Initialize and one from AddSpawnObjects. The prefab is not under this
    // parent, so it does not add to the count.
    ASSERT_EQ(4, parent->GetTransform()->ChildCount());
    const engine::Ref<ParticleController> first = pool->PickObject();
    // Picks two to four must differ from the first, and the fifth wraps round to it. A change to
    // either copy count above has to change this loop bound too.
    for (int i = 1; i < 4; ++i) {
        EXPECT_NE(first.Get(), pool->PickObject().Get());
    }
    EXPECT_EQ(first.Get(), pool->PickObject().Get()) << "round robin";
    EXPECT_NE(prefab, first.Get());
    EXPECT_TRUE(first->IsValid());
}
