/*
 * Plays particle effects made from JSON and checks their counts, lifetimes, stopping, manual
 * emission and restarting, then writes an effect built in code as a template and reads it back.
 * The fixture's stage makes the effects and steps them as its frames run. A frame lasts 1/64
 * second, so the lifetimes of 0.25 and 0.5 seconds are whole numbers of frames and a test can name
 * the very frame in which particles die.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "EffectStage.h"
#include "engine/core/SceneTest.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace engine::test {
namespace {

// A system that bursts `count` still particles of `lifetime` seconds when it starts, then
// emits nothing more; its cycle is far longer than the particles live.
std::string BurstEffect(int count, float lifetime, const std::string& mainExtras = "")
{
    // `mainExtras` is pasted inside "main" straight after startLifetime, so unless it is empty it
    // must begin with a comma and hold complete JSON fields.
    return R"({"name": "Burst", "components": [{"type": "engine::ParticleSystem",
        "main": {"duration": 10, "loop": false, "startSpeed": {"constantMax": 0},
                 "startLifetime": {"constantMax": )" +
           std::to_string(lifetime) + "}" + mainExtras + R"(},
        "emission": {"rateOverTime": {"constantMax": 0}, "bursts": [{"time": 0, "count": )" +
           std::to_string(count) + "}]}}]}";
}

// The stage is a member, so each test gets a new frame loop and the random seed set afresh.
class ParticleSystemTest : public scene_test::SceneTest {
protected:
    GameObject* Effect(const std::string& json) { return stage_.Effect(json); }
    void RunFrames(int count) { stage_.RunFrames(count); }

    EffectStage stage_;
};

TEST_F(ParticleSystemTest, BurstGivesItsCountUpToTheMaximumAndTheyDieAfterTheirLifetime)
{
    // A burst of 10 fits whole under a maximum of 1000, but is cut to 4 under a maximum of 4.
    const struct {
        int maxParticles;
        int live;
    } cases[] = {{1000, 10}, {4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        auto* system = Effect(BurstEffect(10, 0.5f, R"(, "maxParticles": )" + std::to_string(c.maxParticles)))
                           ->GetComponent<ParticleSystem>();
        EXPECT_TRUE(system->isPlaying()) << "plays on awake";
        // The system plays from its creation, but even a burst at time 0 waits for the first step.
        EXPECT_EQ(0, system->particleCount());
        RunFrames(1);
        EXPECT_EQ(c.live, system->particleCount());
        // Half a second is 32 frames; they were born at the end of the first.
        RunFrames(31);
        EXPECT_EQ(c.live, system->particleCount());
        EXPECT_EQ(0.5f, system->GetParticles().front().startLifetime);
        // After frame 32 the particles have aged 31/64 second, just short of 0.5. Frame 33 brings
        // them to 32/64 and ends them.
        RunFrames(1);
        EXPECT_EQ(0, system->particleCount());
        EXPECT_TRUE(system->IsAlive()) << "still within its cycle";
        DestroyImmediate(system->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, StopActionRunsOnceTheStoppedSystemsLastParticleDies)
{
    const struct {
        const char* action;
        bool destroyed;
        bool active;
    } cases[] = {{"None", false, true}, {"Disable", false, false}, {"Destroy", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        GameObject* object = Effect(BurstEffect(3, 0.25f, std::string(R"(, "stopAction": ")") + c.action + "\""));
        // The Ref can still be asked whether the object lives after the stop action has destroyed
        // it. From then on `object` and `system` may be gone, so they are used only when the Ref
        // says alive.
        const Ref<GameObject> effect = object;
        auto* system = object->GetComponent<ParticleSystem>();
        RunFrames(2);
        // Stop ends the playing but leaves the three particles to live out their time, so the
        // system is alive though no longer playing.
        system->Stop();
        EXPECT_FALSE(system->isPlaying());
        EXPECT_TRUE(system->IsAlive());
        // Born at the end of frame 1, they live 16 frames.
        RunFrames(14);
        ASSERT_TRUE(effect.IsAlive());
        EXPECT_TRUE(object->ActiveSelf());
        // In frame 17 the particles reach 16/64 = 0.25 second and die, and the action takes effect
        // in that same frame, not one later.
        RunFrames(1);
        EXPECT_EQ(c.destroyed, !effect.IsAlive());
        if (effect.IsAlive()) {
            EXPECT_FALSE(system->IsAlive());
            EXPECT_EQ(c.active, object->ActiveSelf());
            DestroyImmediate(object);
        }
    }
}

TEST_F(ParticleSystemTest, EmitUsesTheOverriddenValuesAndTheSettingsForTheRest)
{
    // With a burst of 0 and no rate, the calls of Emit are the only source of particles, so the
    // count of 3 is 2 + 1.
    auto* system = Effect(BurstEffect(0, 2.0f, R"(, "startSize": {"constantMax": 0.5},
        "startColor": {"mode": "TwoColors", "colorMin": [1, 0, 0, 1], "colorMax": [1, 0.5, 0, 1]})"))
                       ->GetComponent<ParticleSystem>();
    system->Stop();
    EmitParams green;
    green.startColor = Color::green;
    green.position = Vector3(1, 2, 3);
    system->Emit(green, 2);
    // No overrides here: this particle comes after the two green ones, at index 2, and takes its
    // colour from the settings.
    system->Emit(1);

    ASSERT_EQ(3, system->particleCount());
    for (int i = 0; i < 2; ++i) {
        const Particle& particle = system->GetParticles()[static_cast<std::size_t>(i)];
        EXPECT_EQ(Color::green, particle.startColor);
        EXPECT_EQ(Vector3(1, 2, 3), particle.position);
        EXPECT_EQ(0.5f, particle.startSize);
        EXPECT_EQ(2.0f, particle.startLifetime);
    }
    // The colour is drawn between (1, 0, 0) and (1, 0.5, 0). Red and blue are equal at both ends
    // and can be compared exactly; green is known only to be at most 0.5.
    const Color drawn = system->GetParticles()[2].startColor;
    EXPECT_EQ(1.0f, drawn.r);
    EXPECT_EQ(0.0f, drawn.b);
    EXPECT_LE(drawn.g, 0.5f);
    RunFrames(1);
    EXPECT_EQ(3, system->particleCount()) << "emitted particles live on a stopped system";
}

TEST_F(ParticleSystemTest, RestartRewindsAndClearsTheSystemAndWithChildrenItsChildren)
{
    const std::string looping = R"({"type": "engine::ParticleSystem",
        "main": {"duration": 1, "startSpeed": {"constantMax": 0}, "startLifetime": {"constantMax": 5}},
        "emission": {"rateOverTime": {"constantMax": 0}, "bursts": [{"time": 0, "count": 2}]}})";
    GameObject* root = Effect(R"({"name": "Parent", "components": [)" + looping +
                              R"(], "children": [{"name": "Child", "components": [)" + looping + "]}]}");
    auto* parent = root->GetComponent<ParticleSystem>();
    auto* child = root->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<ParticleSystem>();
    // 32 steps of 1/64 add up to 0.5 without rounding, so the times can be compared exactly. The
    // particles live 5 seconds and outlast the test, which leaves the burst as the one thing that
    // sets the counts.
    RunFrames(32);
    ASSERT_EQ(0.5f, parent->time());
    ASSERT_EQ(2, child->particleCount());

    // Zero seconds with a restart rewinds and clears without emitting the burst at time 0 yet. The
    // second argument chooses whether children are included; with false the child keeps its time
    // and particles.
    parent->Simulate(0.0f, false, true);
    EXPECT_EQ(0.0f, parent->time());
    EXPECT_EQ(0, parent->particleCount());
    EXPECT_EQ(0.5f, child->time());
    EXPECT_EQ(2, child->particleCount());

    parent->Simulate(0.0f, true, true);
    for (const ParticleSystem* system : {parent, child}) {
        EXPECT_EQ(0.0f, system->time());
        EXPECT_EQ(0, system->particleCount());
        EXPECT_TRUE(system->isPlaying());
    }
    RunFrames(1);
    EXPECT_EQ(2, parent->particleCount()) << "the burst at 0 comes again";
    EXPECT_EQ(2, child->particleCount());
}

TEST_F(ParticleSystemTest, EffectTemplateWritesAndReadsBackEveryField)
{
    GameObject* object = GameObject::Create("Sparks");
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->main.duration = 1.5f;
    system->main.loop = false;
    // Two arguments make a range: MinMaxCurve(2, 3) has a constantMax of 3, and the gradient from
    // red to yellow has yellow as its colorMax, as the copy is checked for below.
    system->main.startDelay = MinMaxCurve(0.1f, 0.2f);
    system->main.startLifetime = 0.75f;
    system->main.startSpeed = MinMaxCurve(2.0f, 3.0f);
    system->main.startSize = 0.25f;
    system->main.startRotation = 1.0f;
    system->main.startColor = MinMaxGradient(Color::red, Color::yellow);
    system->main.gravityModifier = 0.5f;
    system->main.simulationSpace = ParticleSystemSimulationSpace::World;
    system->main.playOnAwake = false;
    system->main.maxParticles = 50;
    system->main.stopAction = ParticleSystemStopAction::Destroy;
    system->emission.enabled = false;
    system->emission.rateOverTime = 4.0f;
    system->emission.bursts = {{0.0f, 5}, {0.5f, 8}};
    system->shape.shapeType = ParticleSystemShapeType::Hemisphere;
    system->shape.radius = 0.3f;
    system->shape.angle = 10.0f;
    system->shape.scale = {1, 2, 3};
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color = Color::blue;
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size.curveMultiplier = 2.0f;
    auto* renderer = object->AddComponent<ParticleSystemRenderer>();
    renderer->renderMode = ParticleSystemRenderMode::Stretch;
    renderer->lengthScale = 3.0f;
    renderer->velocityScale = 0.1f;

    const std::string text = Template::Write(*object, "Effects/Sparks.json", nullptr);
    const auto read = Template::Read(text, "Effects/Sparks.json", nullptr);
    // A value that is written but not read back would fall to its default and change the second
    // text. A field left out of both texts would not show here, so some are also checked on the
    // copy itself.
    EXPECT_EQ(text, Template::Write(read->Root(), "Effects/Sparks.json", nullptr));
    const auto* copy = read->Root().GetComponent<ParticleSystem>();
    EXPECT_EQ(ParticleSystemStopAction::Destroy, copy->main.stopAction);
    EXPECT_EQ(3.0f, copy->main.startSpeed.constantMax);
    EXPECT_EQ(8, copy->emission.bursts.at(1).count);
    EXPECT_EQ(Color::yellow, copy->main.startColor.colorMax);
    EXPECT_EQ(ParticleSystemRenderMode::Stretch, read->Root().GetComponent<ParticleSystemRenderer>()->renderMode);
    for (const char* named : {"\"Hemisphere\"", "\"TwoColors\"", "\"World\"", "\"Destroy\"", "\"Stretch\""}) {
        EXPECT_NE(text.find(named), std::string::npos) << named << " is written by name";
    }
}

} // namespace
} // namespace engine::test
