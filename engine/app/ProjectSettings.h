#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// The game's project-wide names: its layers, the layer pairs that never collide and the
// sorting layers in order. Read from the resource "ProjectSettings" before the first scene.
class ProjectSettings : public DataAsset {
public:
    static constexpr const char* kResourcePath = "ProjectSettings";

    struct Layer {
        std::int32_t index = 0;
        std::string name;
        void Fields(FieldVisitor& v)
        {
            v.Field("index", index);
            v.Field("name", name);
        }
    };
    struct LayerPair {
        std::string layer1;
        std::string layer2;
        void Fields(FieldVisitor& v)
        {
            v.Field("layer1", layer1);
            v.Field("layer2", layer2);
        }
    };

    std::vector<Layer> layers;
    std::vector<LayerPair> nonCollidingLayers;
    std::vector<std::string> sortingLayers;

    void Fields(FieldVisitor& v) override;

    // Names the layers, sets the collision matrix and adds the sorting layers. Throws
    // ContentError naming `source` and the entry when a layer is out of 8..31 or named twice,
    // or a pair names an unknown layer; nothing is applied then.
    void Apply(std::string_view source) const;

    // Loads the resource and applies it; false when the content has none (the engine's layers
    // alone), ContentError when it is bad.
    static bool LoadAndApply();

private:
    void Check(std::string_view source) const;
};

} // namespace engine
