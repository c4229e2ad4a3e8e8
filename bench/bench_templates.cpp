/*
 * Measures three operations on one tree of 300 objects: reading its JSON text into a template,
 * cloning and destroying the template's tree, and writing the tree back to text.
 * ThreeHundredObjects builds that text from PieceObject, and each benchmark prepares its input
 * ahead of the timed loop, so only the operation itself is measured. Work is counted in objects,
 * which makes the items-per-second figures comparable between the three.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonText.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace Bench {

// A behaviour with a typical spread of fields, references into its tree among them.
class Piece : public engine::Behaviour {
public:
    float _speed = 0;
    std::int32_t _hits = 0;
    engine::Vector3 _offset;
    std::string _label;
    std::vector<float> _weights;
    engine::Ref<engine::GameObject> _owner;
    engine::Ref<Piece> _next;

    // PieceObject writes these same names as JSON keys, so the two lists have to change together
    // for the tree to go on filling each field.
    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("_speed", _speed);
        v.Field("_hits", _hits);
        v.Field("_offset", _offset);
        v.Field("_label", _label);
        v.Field("_weights", _weights);
        v.Field("_owner", _owner);
        v.Field("_next", _next);
    }
};

} // namespace Bench

PENMARROW_REGISTER_COMPONENT(Bench::Piece);

namespace {

// An owner is referred to by its path alone, while next gets a component suffix because it points
// at a Piece: "Child0" becomes "Child0#Bench::Piece". The children array starts empty for the
// caller to fill.
engine::Json PieceObject(const std::string& name, const std::string& owner, const std::string& next)
{
    return {{"name", name},
            {"components",
             {{{"type", "engine::Transform"}, {"localPosition", {1.5, 0, -2}}, {"localScale", {1, 2, 1}}},
              {{"type", "Bench::Piece"},
               {"_speed", 0.1},
               {"_hits", 3},
               {"_offset", {0, 1, 0}},
               {"_label", name},
               {"_weights", {0.25, 0.5, 0.25}},
               {"_owner", {{"ref", owner}}},
               {"_next", {{"ref", next + "#Bench::Piece"}}}}}},
            {"children", engine::Json::array()}};
}

// A root, 13 children and 22 grandchildren under each: 300 objects, 600 components.
std::string ThreeHundredObjects()
{
    constexpr int children = 13;
    constexpr int grandchildren = 22;
    engine::Json root = PieceObject("Root", "", "Child0");
    for (int c = 0; c < children; ++c) {
        const std::string child = "Child" + std::to_string(c);
        engine::Json childJson = PieceObject(child, "", child + "/Leaf0");
        for (int g = 0; g < grandchildren; ++g) {
            // The leaves of a child refer to one another in a ring: Leaf0 names Leaf1, and Leaf21
            // wraps by (21 + 1) % 22 to Leaf0, so each reference has a target inside the tree.
            const std::string next = child + "/Leaf" + std::to_string((g + 1) % grandchildren);
            childJson["children"].push_back(PieceObject("Leaf" + std::to_string(g), child, next));
        }
        root["children"].push_back(std::move(childJson));
    }
    return engine::JsonText::Write(root);
}

void InstantiateAndDestroy300Objects(benchmark::State& state)
{
    const auto prototype = engine::Template::Read(ThreeHundredObjects(), "Bench/Tree.json", nullptr);
    for (auto _ : state) {
        // Creation, destruction and the lifecycle pass all fall inside the timed loop, so the
        // figure is the whole round trip of a clone.
        engine::GameObject* clone = engine::Instantiate(*prototype);
        benchmark::DoNotOptimize(clone);
        engine::DestroyImmediate(clone);
        // Lets the lifecycle drop the destroyed behaviours, as a frame would.
        engine::Lifecycle::LateUpdate();
    }
    // The 300 repeats the size of the tree, 1 + 13 + 13 * 22; a change to the counts in
    // ThreeHundredObjects has to be carried to each benchmark.
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(InstantiateAndDestroy300Objects)->Unit(benchmark::kMicrosecond);

void Read300ObjectTemplate(benchmark::State& state)
{
    const std::string text = ThreeHundredObjects();
    for (auto _ : state) {
        // The result goes out of scope at the end of the pass, so letting go of it is timed as
        // well.
        auto prototype = engine::Template::Read(text, "Bench/Tree.json", nullptr);
        benchmark::DoNotOptimize(prototype);
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(Read300ObjectTemplate)->Unit(benchmark::kMicrosecond);

void Write300ObjectTree(benchmark::State& state)
{
    const auto prototype = engine::Template::Read(ThreeHundredObjects(), "Bench/Tree.json", nullptr);
    for (auto _ : state) {
        std::string text = engine::Template::Write(prototype->Root(), "Bench/Tree.json", nullptr);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(Write300ObjectTree)->Unit(benchmark::kMicrosecond);

} // namespace
