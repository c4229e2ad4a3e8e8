#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetResolver;
class Material;

// A material as content (".mat.json" resources):
//
//   { "shader": "Unlit/Texture", "renderQueue": 2000, "cull": "Off",
//     "properties": { "_Color": {"color": [1, 0, 1, 1]}, "_MainTex": {"texture": "Textures/Coin"},
//                     "_Glossiness": {"float": 0.5}, "_Steps": {"int": 3},
//                     "_Offset": {"vector": [0, 1, 0, 0]}, "_Weights": {"floatArray": [0.25, 0.5]} } }
//
// "cull" is Back (the default), Front or Off. Reading compiles nothing. A bad file, a missing shader, a texture that is not there or a
// property of another kind than its shader declares is logged as an error naming the file
// and the property, and the error material is given in its place.
class MaterialFile {
public:
    // Draws magenta, so a material that failed to load shows on the screen.
    static std::shared_ptr<Material> ErrorMaterial(std::string name);

    static std::shared_ptr<Material> Read(std::string_view text, std::string_view source, AssetResolver* assets);
    // Values no file can hold (matrices, render textures, textures made in code) are left
    // out with a warning naming the property.
    static std::string Write(const Material& material, std::string_view source, AssetResolver* assets);
};

} // namespace engine
