/*
 * Checks a proxy that finds a carrier controller near itself in the hierarchy and remembers it as
 * its target. The search runs with the frames, not on creation, so a test has to run a frame
 * before it reads the target. It covers the proxy's own level of the hierarchy, or the scene's
 * roots when the proxy has no parent, and does not go down into children.
 */
#include "game/utilities/Carriers/CarrierControllerProxy.h"

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using Carriers::CarrierController;
using Carriers::CarrierControllerProxy;
using engine::GameObject;

namespace {

class CarrierControllerProxyTest : public scene_test::SceneTest {
protected:
    // The end time follows from the global frame count, giving steady steps of 0.02 s.
    void RunFrame() { loop_.RunFrame(0.02, static_cast<double>(engine::Time::FrameCount() + 1) * 0.02); }

    static CarrierController* AddCarrier(const char* name, engine::Transform* parent)
    {
        return GameObject::Create(name, parent)->AddComponent<CarrierController>();
    }

private:
    engine::FrameLoop loop_;
};

} // namespace

TEST_F(CarrierControllerProxyTest, TakesTheFirstCarrierAmongItselfAndItsSiblingsWhenItStarts)
{
    // Creation order sets sibling order here: an object without a carrier comes first and must be
    // skipped, and First precedes Second.
    engine::Transform* parent = GameObject::Create("Parent")->GetTransform();
    GameObject::Create("Plain", parent);
    auto* proxy = GameObject::Create("Proxy", parent)->AddComponent<CarrierControllerProxy>();
    CarrierController* first = AddCarrier("First", parent);
    AddCarrier("Second", parent);
    // A child of a sibling, one level too deep to be a candidate.
    AddCarrier("Nephew", first->GetTransform());
    EXPECT_EQ(nullptr, proxy->ProxyTarget());

    RunFrame();
    EXPECT_EQ(first, proxy->ProxyTarget());
    CarrierControllerProxy* found = nullptr;
    EXPECT_TRUE(CarrierControllerProxy::TryGetComponent(proxy->GetGameObject(), found));
    EXPECT_EQ(proxy, found);
}

TEST_F(CarrierControllerProxyTest, KeepsSearchingEveryFrameWhileItHasNoLivingCarrier)
{
    engine::Transform* parent = GameObject::Create("Parent")->GetTransform();
    auto* proxy = GameObject::Create("Proxy", parent)->AddComponent<CarrierControllerProxy>();
    // Two frames without a result show that the search neither fails nor leaves a target behind.
    RunFrame();
    RunFrame();
    EXPECT_EQ(nullptr, proxy->ProxyTarget());

    CarrierController* carrier = AddCarrier("Late", parent);
    RunFrame();
    EXPECT_EQ(carrier, proxy->ProxyTarget());

    // Destroyed at once and not at the end of the frame, so the next frame already sees a dead
    // target and searches again. The old pointer must not be used after this.
    engine::DestroyImmediate(carrier->GetGameObject());
    CarrierController* replacement = AddCarrier("Replacement", parent);
    RunFrame();
    EXPECT_EQ(replacement, proxy->ProxyTarget());
}

TEST_F(CarrierControllerProxyTest, ARootProxySearchesTheRootsOfItsScene)
{
    auto* proxy = GameObject::Create("Proxy")->AddComponent<CarrierControllerProxy>();
    // A carrier directly below the proxy does not count, so the target stays null.
    AddCarrier("Child", proxy->GetTransform());
    RunFrame();
    EXPECT_EQ(nullptr, proxy->ProxyTarget());

    // A null parent makes this a root object and therefore a sibling of the proxy.
    CarrierController* carrier = AddCarrier("Root", nullptr);
    RunFrame();
    EXPECT_EQ(carrier, proxy->ProxyTarget());
}
