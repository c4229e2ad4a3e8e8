/*
 * Times two component lookups: one on a single object carrying several components, the other
 * through a tree of 301 objects in which only the object created last has the component sought.
 * Each benchmark builds its objects before the timed loop and destroys them after it.
 */
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"

namespace {

struct Body : engine::Component {};
struct Look : engine::Component {};
struct Sound : engine::Component {};
struct Target : engine::Component {};

// Each level below the root has this many children per parent: 1 + 6 + 42 + 252 = 301
// objects, each with a Body besides its Transform; the one Target sits on the last leaf.
constexpr int kBranching[] = {6, 7, 6};

// Grows the tree depth first. `last` is shared by the whole recursion, so it ends as the last leaf
// created; the caller seeds it with the root.
void Grow(engine::Transform* parent, int level, engine::GameObject*& last)
{
    if (level == static_cast<int>(std::size(kBranching))) {
        return;
    }
    for (int i = 0; i < kBranching[level]; ++i) {
        engine::GameObject* child = engine::GameObject::Create("node" + std::to_string(i), parent);
        child->AddComponent<Body>();
        // Set before the recursion, so that a deeper child replaces it.
        last = child;
        Grow(child->GetTransform(), level + 1, last);
    }
}

} // namespace

static void GetComponentAmongSeveral(benchmark::State& state)
{
    engine::GameObject* object = engine::GameObject::Create("object");
    object->AddComponent<Body>();
    object->AddComponent<Look>();
    object->AddComponent<Sound>();
    object->AddComponent<Target>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->GetComponent<Target>());
    }
    engine::DestroyImmediate(object);
}
BENCHMARK(GetComponentAmongSeveral);

static void GetComponentInChildrenOf300Objects(benchmark::State& state)
{
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* last = root;
    Grow(root->GetTransform(), 0, last);
    last->AddComponent<Target>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(root->GetComponentInChildren<Target>());
    }
    engine::DestroyImmediate(root);
}
BENCHMARK(GetComponentInChildrenOf300Objects);
