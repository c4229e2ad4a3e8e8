/*
 * Checks a set of small helpers: easing curves, an install button, a pointer relay, a focus
 * overlay, an audio manager, mesh combining and field access by name. The fixture installs a local
 * playable runtime behind the platform services, so tests can read back what the helpers asked of
 * it. Components that depend on fields or children are added while their object is inactive and
 * then switched on, so their wake-up code sees the finished setup. Changes that take effect in a
 * frame are checked after RunFrame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathExpect.h"
#include "engine/core/Mesh.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/SceneTest.h"
#include "engine/platform/LocalPlayableRuntime.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/behaviours/PlayableUtilities/AudioManager.h"
#include "game/behaviours/PlayableUtilities/CombineMeshes.h"
#include "game/behaviours/PlayableUtilities/EasingFunctions.h"
#include "game/behaviours/PlayableUtilities/FocusTargetOverlay.h"
#include "game/behaviours/PlayableUtilities/MaterialParameterCollections.h"
#include "game/behaviours/PlayableUtilities/ObjectUtilities.h"
#include "game/behaviours/PlayableUtilities/PlayableInstallAppButton.h"
#include "game/behaviours/PlayableUtilities/PointerHandlerBroadcast.h"

using engine::GameObject;
using engine::Vector3;
namespace pu = PlayableUtilities;

namespace {

// Every engine log message, in order, while it lives.
class MessageLog {
public:
    MessageLog()
    {
        engine::Log::SetEcho(false);
        engine::Log::SetMainThread();
        // The callback holds a pointer to this object, so the log must stay in place while it is
        // subscribed and must not be copied.
        token_ = engine::Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType) { messages.push_back(text); });
    }
    ~MessageLog()
    {
        // Unsubscribes while messages still exists, since members are destroyed after this body.
        // Echo is then switched on whatever its state was before.
        engine::Log::MessageReceived().Unsubscribe(token_);
        engine::Log::SetEcho(true);
    }

    std::vector<std::string> messages;

private:
    engine::Log::MessageEvent::Token token_ = 0;
};

class PlayableHelpersTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        auto runtime = std::make_unique<engine::LocalPlayableRuntime>();
        // Keeps a plain pointer before ownership moves to PlatformServices. It is valid until
        // TearDown resets the services.
        runtime_ = runtime.get();
        engine::PlatformServices::SetPlayable(std::move(runtime));
    }
    void TearDown() override
    {
        // The scene is torn down first, so anything that runs during that still finds the runtime
        // installed. This is the reverse of the order in SetUp.
        SceneTest::TearDown();
        engine::PlatformServices::Reset();
    }

    void RunFrame()
    {
        ++frame_;
        // Uses the engine's fixed step as the frame length, with the time taken as step times
        // count so that rounding does not build up.
        const double step = engine::Time::FixedStep();
        loop_.RunFrame(step, step * frame_);
    }

    engine::LocalPlayableRuntime* runtime_ = nullptr;
    engine::FrameLoop loop_;

private:
    int frame_ = 0;
};

TEST(PlayableEasingTest, QuadIsClampedAndSineIsNot)
{
    // The quadratic curve is 1 - (1 - v)^2, so 0.5 gives 0.75, and inputs of 2 and -1 are held to
    // 1 and 0. The sine curve is the sine of v times half of pi with no limit, so 2 falls back to
    // 0 and -1 gives -1.
    const struct {
        float v;
        float quad;
        float sine;
    } cases[] = {{0, 0, 0}, {0.5f, 0.75f, std::sin(0.25f * 3.14159265f)}, {1, 1, 1}, {2, 1, 0}, {-1, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.quad, pu::EasingFunctions::EaseOutQuad(c.v)) << c.v;
        // Needs an absolute tolerance: the sine of a rounded pi is close to 0 but not equal to it,
        // and a relative comparison would reject that.
        EXPECT_NEAR(c.sine, pu::EasingFunctions::EaseOutSine(c.v), 1e-6f) << c.v;
    }
}

TEST_F(PlayableHelpersTest, InstallButtonLogsThenInstallsWithoutLinksThenEndsTheGame)
{
    GameObject* object = GameObject::CreateUI("Install");
    auto* button = object->AddComponent<engine::Button>();
    object->SetActive(false);
    auto* install = object->AddComponent<pu::PlayableInstallAppButton>();
    engine::FieldList(*install).Get<engine::Ref<engine::Button>>("_button") = button;
    object->SetActive(true);
    // Lets a frame pass before the click and opens the log after it, so that messages from
    // start-up do not count toward the three expected.
    RunFrame();
    MessageLog log;
    button->onClick.Raise();
    ASSERT_EQ(3u, log.messages.size());
    EXPECT_EQ("[PlayableInstallAppButton] OnClick", log.messages[0]);
    EXPECT_NE(std::string::npos, log.messages[1].find("install"));
    EXPECT_NE(std::string::npos, log.messages[2].find("game ended"));
    ASSERT_EQ(1u, runtime_->Installs().size());
    // The links must be absent, not merely empty strings, which is why the optionals themselves
    // are checked.
    EXPECT_FALSE(runtime_->Installs()[0].androidLink.has_value());
    EXPECT_FALSE(runtime_->Installs()[0].iosLink.has_value());
    EXPECT_EQ(1, runtime_->Counter().Calls("GameEnded"));
}

TEST_F(PlayableHelpersTest, PointerRelayLogsItsObjectAndRaisesOnDownOnly)
{
    auto* relay = GameObject::Create("Prompt")->AddComponent<pu::PointerHandlerBroadcast>();
    int raised = 0;
    relay->OnPointerDownHandler.Subscribe([&] { ++raised; });
    engine::PointerEventData data(nullptr);
    MessageLog log;
    relay->OnPointerDown(data);
    // The release must neither raise the event nor log. Comparing the whole message list catches
    // an extra line as well as a missing one.
    relay->OnPointerUp(data);
    EXPECT_EQ(1, raised);
    EXPECT_EQ((std::vector<std::string>{"[PointerHandlerBroadcast] OnPointerDown - obj name: Prompt"}), log.messages);
}

TEST_F(PlayableHelpersTest, OverlayHidesItselfOnceItsTargetIsGone)
{
    auto* overlay = GameObject::Create("Focus")->AddComponent<pu::FocusTargetOverlay>();
    GameObject* target = GameObject::Create("Target");
    overlay->SetTarget(target->GetTransform());
    // A frame with a living target comes first, to show that the overlay does not hide itself
    // without cause.
    RunFrame();
    EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf());
    // The overlay notices the loss when it next updates, so a further frame is needed before it
    // switches its own object off.
    engine::DestroyImmediate(target);
    RunFrame();
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
}

TEST_F(PlayableHelpersTest, AudioManagerTakesTurnsAndRefusesAnUnknownName)
{
    GameObject* manager = GameObject::Create("Audio");
    // Stays inactive until the children exist, so the manager finds them when it wakes.
    manager->SetActive(false);
    std::vector<engine::AudioSource*> sources;
    for (const char* name : {"ShotA", "ShotB"}) {
        GameObject* child = GameObject::Create(name, manager->GetTransform());
        sources.push_back(child->AddComponent<engine::AudioSource>());
        // The volume is set before the controller is added. It is the value that Play is expected
        // to restore further down.
        sources.back()->SetVolume(0.5f);
        child->AddComponent<pu::AudioController>();
    }
    // A child without an audio controller must be passed over; otherwise the sequence A, B, A
    // below would have a gap.
    GameObject::Create("Silent", manager->GetTransform());
    auto* audio = manager->AddComponent<pu::AudioManager>();
    manager->SetActive(true);
    const std::vector<std::string> expected{"ShotA", "ShotB", "ShotA"};
    for (const std::string& name : expected) {
        EXPECT_EQ(name, audio->TryGetAudioController(pu::AudioManager::AudioName::PistolShoot)->Name());
    }
    // After turns A, B and A the next one is B, which is sources[1]. Its volume is lowered here,
    // and Play must bring it back from 0.1 to 0.5.
    sources[1]->SetVolume(0.1f);
    audio->Play(pu::AudioManager::AudioName::PistolShoot);
    EXPECT_FLOAT_EQ(0.5f, sources[1]->Volume());

    auto* empty = GameObject::Create("Empty")->AddComponent<pu::AudioManager>();
    // Caught by hand so that the text of the error can be checked along with its type.
    try {
        empty->Play(pu::AudioManager::AudioName::PistolShoot);
        ADD_FAILURE() << "no error";
    } catch (const engine::ProgrammingError& error) {
        EXPECT_STREQ("has not audio controller.", error.what());
    }

    // Passing null clears the instance. After that the first manager set keeps the place, so
    // setting the empty one has no effect.
    pu::AudioManager::SetInstance(nullptr);
    EXPECT_EQ(nullptr, pu::AudioManager::Instance());
    pu::AudioManager::SetInstance(audio);
    pu::AudioManager::SetInstance(empty);
    EXPECT_EQ(audio, pu::AudioManager::Instance());
}

TEST_F(PlayableHelpersTest, CombinedMeshIsInWorldSpaceAndTheOriginalsAreSwitchedOff)
{
    auto triangle = std::make_shared<engine::Mesh>();
    triangle->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    triangle->SetTriangles({0, 1, 2});
    GameObject* group = GameObject::Create("Group");
    group->SetActive(false);
    group->GetTransform()->SetPosition({10, 0, 0});
    GameObject* first = GameObject::Create("First", group->GetTransform());
    GameObject* second = GameObject::Create("Second", group->GetTransform());
    // The offset and scale of the second part show that its full transform is applied. Its third
    // vertex (0, 1, 0) becomes (0, 2, 0) by scale, (0, 2, 5) by its own offset and (10, 2, 5) by
    // the group's.
    second->GetTransform()->SetLocalPosition({0, 0, 5});
    second->GetTransform()->SetLocalScale({2, 2, 2});
    for (GameObject* part : {first, second}) {
        part->AddComponent<engine::MeshFilter>()->SetSharedMesh(triangle);
    }
    // The target is outside the group, so it is not switched off together with the parts.
    auto* target = GameObject::Create("Combined")->AddComponent<engine::MeshFilter>();
    auto* combine = group->AddComponent<pu::CombineMeshes>();
    engine::FieldList(*combine).Get<engine::Ref<engine::MeshFilter>>("_combinedMeshFilter") = target;
    group->SetActive(true);
    RunFrame();
    ASSERT_NE(nullptr, target->SharedMesh());
    const std::vector<Vector3>& vertices = target->SharedMesh()->Vertices();
    // The parts share one mesh, yet its three vertices are copied once for each of them. Index 1
    // belongs to the first part and index 5 to the second.
    ASSERT_EQ(6u, vertices.size());
    EXPECT_TRUE(Near(vertices[1], {11, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(vertices[5], {10, 2, 5}, 1e-5f));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(PlayableHelpersTest, FieldsByNameReadWriteAndRefuseWhatIsNotThere)
{
    auto* flags = GameObject::Create("Flags")->AddComponent<pu::MaterialParameterCollections>();
    EXPECT_EQ(0.0f, engine::Shader::GetGlobalFloat("_PlayableRuntime"));
    pu::ObjectUtilities::SetField(*flags, "_enabledUpdateLifecycle", false);
    // Writing to a name that does not exist is ignored without an error, and the checks below show
    // that no such field appears.
    pu::ObjectUtilities::SetField(*flags, "_missing", true);
    EXPECT_FALSE(pu::ObjectUtilities::GetValue<bool>(*flags, "_enabledUpdateLifecycle"));
    EXPECT_FALSE(pu::ObjectUtilities::GetField(*flags, "_missing").has_value());
    // GetField answers a missing name with an empty result, while GetValue throws, both for a
    // missing name and for a field of another type.
    EXPECT_THROW(pu::ObjectUtilities::GetValue<bool>(*flags, "_missing"), engine::ProgrammingError);
    EXPECT_THROW(pu::ObjectUtilities::GetValue<float>(*flags, "_enabledUpdateLifecycle"), engine::ProgrammingError);

    auto* overlay = GameObject::Create("Focus")->AddComponent<pu::FocusTargetOverlay>();
    GameObject* target = GameObject::Create("Target");
    overlay->SetTarget(target->GetTransform());
    EXPECT_EQ(target->GetTransform(), pu::ObjectUtilities::GetReference<engine::Transform>(*overlay, "_target"));
    // Unlike GetValue, GetReference returns null and does not throw when the field does not hold
    // an object of the requested type.
    EXPECT_EQ(nullptr, pu::ObjectUtilities::GetReference<engine::Camera>(*overlay, "_target"));
    EXPECT_EQ(nullptr, pu::ObjectUtilities::GetReference<engine::Transform>(*overlay, "_material"));
}

} // namespace
