#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct ResourceFile;

// The kinds of packaged resource, the one place that says which file holds what. A resource
// path names a file below <assets root>/Resources/ without its extension, and the
// extension tells the kind:
//
//   text asset   .txt         TextAsset
//   texture      .png         Texture (pixels in memory; the renderer uploads them)
//   audio clip   .wav, .ogg   AudioClip
//   mesh         .mesh        Mesh (MeshFile's binary form)
//   material     .mat.json    Material (MaterialFile's form; the error material when bad)
//   JSON         .json        a DataAsset when the file names a "type", else a Template
//
// A load for a type looks only at the kinds that give that type, in this order and each
// kind's extensions in order; a load for Object looks at all of them. BuiltinAssets come
// before any file.
struct ResourceKind {
    // For messages: "a text asset".
    std::string_view name;
    std::vector<std::string> extensions;
    // Whether this kind can give an asset of the wanted type.
    bool (*gives)(const std::type_info& wanted);
    // Reads the file's contents; throws, naming the file, when they are bad.
    std::shared_ptr<Object> (*read)(std::span<const std::uint8_t> bytes, const ResourceFile& file);

    static const std::vector<ResourceKind>& All();
};

} // namespace engine
