/*
 * Exercises a registry that keeps one object per type key in a map shared by its component
 * instances. The fixture puts a ServiceLocator into a fresh scene and clears the map before and
 * after a test, because entries outlive the component that registered them. Lookups hand back a
 * reference that can be unset, set and alive, or set but destroyed, and the tests tell these
 * apart. The later tests turn to the component's own singleton rules, where a refused second
 * instance is seen only through the engine log.
 */
#include "game/utilities/ServiceLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTest.h"
#include "game/utilities/LogCapture.h"

using engine::GameObject;
using Utilities::ServiceLocator;
using Utilities::SingletonComponent;

namespace {

// These types differ only in their place in the hierarchy, which is what the key and type checks
// depend on.
struct Service : engine::Object {};
struct DerivedService : Service {};
struct Unrelated : engine::Object {};
struct ServiceComponent : engine::Component {};

class ServiceLocatorTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        registry = GameObject::Create("registry")->AddComponent<ServiceLocator>();
        // The map does not belong to this component, so a new ServiceLocator may start with
        // entries another one left behind.
        registry->Clear();
    }
    void TearDown() override
    {
        // Clearing goes through a component, so it has to come before the scene is torn down.
        registry->Clear();
        SceneTest::TearDown();
    }

    // Must point to a live component when a test ends, since TearDown calls through it. Tests that
    // destroy it assign a replacement.
    ServiceLocator* registry = nullptr;
};

// Collects the engine log's exception messages while it lives.
class ExceptionLog {
public:
    ExceptionLog()
    {
        engine::Log::SetEcho(false);
        engine::Log::SetMainThread();
        // The handler captures this and writes into messages, so it must be unsubscribed before
        // the object goes away.
        token_ = engine::Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Exception) {
                    messages.push_back(text);
                }
            });
    }
    ~ExceptionLog()
    {
        engine::Log::MessageReceived().Unsubscribe(token_);
        engine::Log::SetEcho(true);
    }
    // A copy would share the token and unsubscribe it a second time, while the handler would still
    // write to the original.
    ExceptionLog(const ExceptionLog&) = delete;
    ExceptionLog& operator=(const ExceptionLog&) = delete;

    std::vector<std::string> messages;

private:
    engine::Log::MessageEvent::Token token_ = 0;
};

} // namespace

TEST_F(ServiceLocatorTest, DuplicateKeyKeepsTheFirstUnlessOverridden)
{
    Service x;
    Service y;
    Service z;
    const LogCapture capture;
    registry->Register<Service>(&x);
    // The refused registration is reported as a warning and leaves x in place; it does not throw.
    registry->Register<Service>(&y);
    EXPECT_EQ(&x, registry->Resolve<Service>().Get());
    EXPECT_EQ((std::vector<LogCapture::Message>{{engine::LogType::Warning, "[ServiceLocator.Register] exists key"}}),
              capture.messages);

    registry->Register<Service>(&z, true);
    EXPECT_EQ(&z, registry->Resolve<Service>().Get());
}

TEST_F(ServiceLocatorTest, KeysOnTheTypeArgumentAndChecksTheEntryAgainstIt)
{
    DerivedService derived;
    Unrelated unrelated;
    registry->Register<Service>(&derived);
    EXPECT_EQ(&derived, registry->Resolve<Service>().Get());
    // The object is a DerivedService, yet it was filed under Service, and lookup does not search
    // by the object's real type.
    EXPECT_FALSE(registry->Resolve<DerivedService>().IsSet());

    // Register accepts an object that does not fit its key. The mismatch shows in Resolve, which
    // gives an unset reference instead of a wrongly cast pointer.
    registry->Register<Unrelated>(&derived);
    EXPECT_FALSE(registry->Resolve<Unrelated>().IsSet());
    // The mistyped entry stays: a second registration without override is refused.
    registry->Register<Unrelated>(&unrelated);
    EXPECT_FALSE(registry->Resolve<Unrelated>().IsSet());
}

TEST_F(ServiceLocatorTest, RemoveAndClearEmptyTheRegistry)
{
    Service service;
    Unrelated other;
    // Removing a key that has no entry must pass quietly.
    registry->Remove<Service>();
    registry->Register<Service>(&service);
    registry->Register<Unrelated>(&other);
    registry->Remove<Service>();
    EXPECT_FALSE(registry->Resolve<Service>().IsSet());
    EXPECT_TRUE(registry->Resolve<Unrelated>().IsAlive());
    registry->Clear();
    EXPECT_FALSE(registry->Resolve<Unrelated>().IsSet());
}

TEST_F(ServiceLocatorTest, DestroyedServiceResolvesSetButNotAlive)
{
    auto* component = GameObject::Create("root")->AddComponent<ServiceComponent>();
    registry->Register<ServiceComponent>(component);
    engine::DestroyImmediate(component->GetGameObject());
    const engine::Ref<ServiceComponent> resolved = registry->Resolve<ServiceComponent>();
    // The entry survives the destruction of its object, so callers have to test IsAlive; IsSet
    // alone would let them use a destroyed component.
    EXPECT_TRUE(resolved.IsSet());
    EXPECT_FALSE(resolved.IsAlive());
}

TEST_F(ServiceLocatorTest, TheMapIsSharedByEveryInstanceAndOutlivesThem)
{
    Service service;
    registry->Register<Service>(&service);
    engine::DestroyImmediate(registry->GetGameObject());
    ServiceLocator* later = GameObject::Create("later")->AddComponent<ServiceLocator>();
    EXPECT_EQ(&service, later->Resolve<Service>().Get());
    // TearDown needs a live component, and the first one is gone.
    registry = later;
}

TEST_F(ServiceLocatorTest, SecondSingletonDestroysItselfWithAnErrorAndTheFirstStays)
{
    const ExceptionLog log;
    GameObject* second = GameObject::Create("second");
    // Awake runs inside AddComponent, so the message is already in the log on return. The failure
    // is logged and does not escape as an exception here.
    second->AddComponent<ServiceLocator>();
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_NE(std::string::npos, log.messages[0].find("[SingletonComponent.Awake] exists singleton instance"));
    EXPECT_EQ(registry, SingletonComponent<ServiceLocator>::Instance().Get());

    // The rejected component is removed by the end of the frame at the latest. Its game object
    // stays, since only the component is destroyed.
    engine::Lifecycle::EndOfFrame();
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(nullptr, second->GetComponent<ServiceLocator>());
    EXPECT_EQ(registry, SingletonComponent<ServiceLocator>::Instance().Get());
}

TEST_F(ServiceLocatorTest, InstanceIsLookedUpAgainAfterItsComponentWasDestroyed)
{
    EXPECT_EQ(registry, SingletonComponent<ServiceLocator>::Instance().Get());
    engine::DestroyImmediate(registry->GetGameObject());
    // With no instance left, the lookup gives an unset reference and not the destroyed component
    // it returned before.
    EXPECT_FALSE(SingletonComponent<ServiceLocator>::Instance().IsSet());

    registry = GameObject::Create("next")->AddComponent<ServiceLocator>();
    EXPECT_EQ(registry, SingletonComponent<ServiceLocator>::Instance().Get());
}
