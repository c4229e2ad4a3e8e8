/*
 * Checks the project's layer and sorting-layer names and hands them to the engine's global tables.
 * LoadAndApply finds the resource, loads it and calls Apply; Apply runs Check over the layers and
 * pairs, then writes to LayerNames, Physics and SortingLayer in that order. The sorting layers are
 * added as listed, without a check here.
 */
#include "engine/app/ProjectSettings.h"

#include <set>

#include "engine/assets/ContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/core/LayerNames.h"
#include "engine/physics/Physics.h"
#include "engine/ui/SortingLayer.h"

namespace engine {

namespace {

// Layers 0..7 are the engine's own.
constexpr int kFirstGameLayer = 8;

// For example "Resources/ProjectSettings.json: layers[2]", with the index counted from 0.
std::string Entry(std::string_view source, std::string_view list, std::size_t index)
{
    return std::string(source) + ": " + std::string(list) + "[" + std::to_string(index) + "]";
}

// A name found at index 8 or above does not count, so game layers named by an earlier Apply do not
// make the same settings fail.
bool IsEngineLayer(std::string_view name)
{
    const int layer = LayerNames::NameToLayer(name);
    return layer >= 0 && layer < kFirstGameLayer;
}

} // namespace

void ProjectSettings::Fields(FieldVisitor& v)
{
    v.Field("layers", layers);
    v.Field("nonCollidingLayers", nonCollidingLayers);
    v.Field("sortingLayers", sortingLayers);
}

void ProjectSettings::Check(std::string_view source) const
{
    std::set<std::string> names;
    std::set<int> indices;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        if (layer.index < kFirstGameLayer || layer.index >= LayerNames::Count) {
            throw ContentError(Entry(source, "layers", i) + ": index " + std::to_string(layer.index) +
                               " is outside 8..31");
        }
        // Each insert both tests for a duplicate and records the entry. The pair check below
        // relies on names holding all the game layers by then.
        if (layer.name.empty() || IsEngineLayer(layer.name) || !names.insert(layer.name).second ||
            !indices.insert(layer.index).second) {
            throw ContentError(Entry(source, "layers", i) + ": \"" + layer.name + "\" at " +
                               std::to_string(layer.index) + " is empty, or its name or index is taken");
        }
    }
    for (std::size_t i = 0; i < nonCollidingLayers.size(); ++i) {
        for (const std::string* name : {&nonCollidingLayers[i].layer1, &nonCollidingLayers[i].layer2}) {
            if (!names.contains(*name) && !IsEngineLayer(*name)) {
                throw ContentError(Entry(source, "nonCollidingLayers", i) + ": no layer is named \"" + *name + "\"");
            }
        }
    }
}

void ProjectSettings::Apply(std::string_view source) const
{
    // Comes before the first change, so a throw leaves names, collisions and sorting layers as
    // they were.
    Check(source);
    for (const Layer& layer : layers) {
        LayerNames::SetName(layer.index, layer.name);
    }
    // Pairs are resolved through LayerNames, so the loop above must have set the game's names
    // first.
    for (const LayerPair& pair : nonCollidingLayers) {
        Physics::IgnoreLayerCollision(LayerNames::NameToLayer(pair.layer1), LayerNames::NameToLayer(pair.layer2));
    }
    for (const std::string& name : sortingLayers) {
        SortingLayer::Add(name);
    }
}

bool ProjectSettings::LoadAndApply()
{
    // Looking for the file first separates content without settings, which is allowed, from
    // settings that fail to load, which is an error.
    const std::string file = std::string("Resources/") + kResourcePath + ".json";
    if (!ContentRoots::Find(file)) {
        return false;
    }
    const std::shared_ptr<ProjectSettings> settings = Resources::Load<ProjectSettings>(kResourcePath);
    if (settings == nullptr) {
        throw ContentError(file + ": unreadable project settings");
    }
    settings->Apply(file);
    return true;
}

} // namespace engine

PENMARROW_REGISTER_DATA_ASSET(engine::ProjectSettings);
