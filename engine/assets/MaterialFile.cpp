/*
 * Converts materials to and from JSON text. Read parses the text and passes it to ReadChecked,
 * which finds the shader, scans its source for uniforms, and sets each property through the
 * matching entry of the kinds table. Problems inside are thrown as ContentError; Read logs them
 * and returns an error material in place of the broken one. Write goes the other way, turning each
 * stored value into the same one-key form that reading expects.
 */
#include "engine/assets/MaterialFile.h"

#include <array>
#include <map>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/core/AssetResolver.h"
#include "engine/core/ContentError.h"
#include "engine/core/JsonText.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Overloaded.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr std::string_view extension = ".mat.json";

struct Uniform {
    std::string type;
    bool isArray = false;
};
using Uniforms = std::map<std::string, Uniform, std::less<>>;

// `uniform [precision] type name[count];` lines of both sources; enough to tell a property's kind.
Uniforms DeclaredUniforms(const Shader& shader)
{
    Uniforms uniforms;
    for (const std::string* source : {&shader.VertexSource(), &shader.FragmentSource()}) {
        std::istringstream lines(*source);
        for (std::string line; std::getline(lines, line);) {
            // Blanking ';' and '[' lets the line split into words: "uniform highp float
            // weights[8];" gives uniform, highp, float, weights and "8]". The precision is
            // skipped, and a word left after the name marks an array. "uniform vec4 tint;" leaves
            // none.
            for (char& c : line) {
                c = (c == ';' || c == '[') ? ' ' : c;
            }
            std::istringstream words(line);
            std::string word;
            std::string type;
            std::string name;
            if (!(words >> word) || word != "uniform" || !(words >> type)) {
                continue;
            }
            if (type == "lowp" || type == "mediump" || type == "highp") {
                words >> type;
            }
            if (words >> name) {
                std::string count;
                // When both sources declare the same name, the fragment shader's declaration
                // replaces the vertex shader's.
                uniforms[name] = Uniform{type, static_cast<bool>(words >> count)};
            }
        }
    }
    return uniforms;
}

bool IsVectorType(const Uniform& uniform)
{
    return !uniform.isArray && (uniform.type == "vec2" || uniform.type == "vec3" || uniform.type == "vec4");
}

// The key in the file picks an entry by name; fits then compares it with the shader's declaration,
// and read converts the value and sets it on the material. Both are plain function pointers, so
// lambdas in the table cannot capture anything.
struct PropertyKind {
    std::string_view name;
    bool (*fits)(const Uniform& uniform);
    void (*read)(Material& material, const std::string& property, const Json& value, AssetResolver* assets);
};

template <class T>
T ValueOf(const Json& json)
{
    T value{};
    JsonValue::Read(json, value);
    return value;
}

// A vector and a color fit the same uniform types, as GLSL has no colour type; the key in the file
// decides which setter is called.
const std::array<PropertyKind, 6> kinds{{
    {"float", [](const Uniform& u) { return u.type == "float" && !u.isArray; },
     [](Material& m, const std::string& p, const Json& v, AssetResolver*) { m.SetFloat(p, ValueOf<float>(v)); }},
    {"int", [](const Uniform& u) { return u.type == "int" && !u.isArray; },
     [](Material& m, const std::string& p, const Json& v, AssetResolver*) { m.SetInt(p, ValueOf<std::int32_t>(v)); }},
    {"vector", &IsVectorType,
     [](Material& m, const std::string& p, const Json& v, AssetResolver*) { m.SetVector(p, ValueOf<Vector4>(v)); }},
    {"color", &IsVectorType,
     [](Material& m, const std::string& p, const Json& v, AssetResolver*) { m.SetColor(p, ValueOf<Color>(v)); }},
    {"texture", [](const Uniform& u) { return u.type == "sampler2D" && !u.isArray; },
     [](Material& m, const std::string& p, const Json& v, AssetResolver* assets) {
         // An explicit null stores a null texture. A path that does not resolve is an error
         // instead, as is any path when there is no resolver.
         if (v.is_null()) {
             m.SetTexture(p, nullptr);
             return;
         }
         const std::string path = ValueOf<std::string>(v);
         std::shared_ptr<Object> texture = assets ? assets->Load(path, typeid(Texture)) : nullptr;
         // The cast gives null both for a failed load and for an asset that is not a Texture, so
         // one check covers the two.
         auto found = std::dynamic_pointer_cast<Texture>(texture);
         if (!found) {
             throw ContentError("there is no texture \"" + path + "\"");
         }
         m.SetTexture(p, std::move(found));
     }},
    {"floatArray", [](const Uniform& u) { return u.type == "float" && u.isArray; },
     [](Material& m, const std::string& p, const Json& v, AssetResolver*) {
         if (!v.is_array()) {
             JsonValue::Expected("an array of numbers", v);
         }
         std::vector<float> values;
         for (const Json& each : v) {
             values.push_back(ValueOf<float>(each));
         }
         m.SetFloatArray(p, values);
     }},
}};

const PropertyKind& KindNamed(const Json& property)
{
    // Exactly one key is required, so {"float": 1, "int": 1} is refused rather than settled by the
    // order of the table.
    if (property.is_object() && property.size() == 1) {
        for (const PropertyKind& kind : kinds) {
            if (property.contains(kind.name)) {
                return kind;
            }
        }
    }
    JsonValue::Expected("an object of one key: float, int, vector, color, texture or floatArray", property);
}

void ReadProperty(Material& material, const std::string& name, const Json& property, const Uniforms& uniforms,
                  AssetResolver* assets)
{
    const PropertyKind& kind = KindNamed(property);
    // Only a uniform found in the shader's source is checked. A property under another name is
    // still set on the material.
    if (const auto declared = uniforms.find(name); declared != uniforms.end() && !kind.fits(declared->second)) {
        throw ContentError("is a " + std::string(kind.name) + ", but the shader declares it " +
                           declared->second.type + (declared->second.isArray ? "[]" : ""));
    }
    kind.read(material, name, property[kind.name], assets);
}

std::string NameOf(std::string_view source)
{
    // Without a '/' rfind gives npos, and adding 1 wraps it to 0, so the whole source is kept.
    // "Materials/Grass.mat.json" gives "Grass".
    std::string_view name = source.substr(source.rfind('/') + 1);
    if (name.ends_with(extension)) {
        name.remove_suffix(extension.size());
    }
    return std::string(name);
}

std::shared_ptr<Material> ReadChecked(const Json& json, std::string_view source, AssetResolver* assets)
{
    if (!json.is_object()) {
        JsonValue::Expected("an object with a \"shader\"", json);
    }
    // An unknown key here only warns, while an unknown kind inside a property rejects the
    // material.
    for (const auto& item : json.items()) {
        if (item.key() != "shader" && item.key() != "renderQueue" && item.key() != "properties") {
            Log::Warning(std::string(source) + ": unknown key \"" + item.key() + "\" ignored");
        }
    }
    const std::string shaderName = json.contains("shader") ? ValueOf<std::string>(json["shader"]) : "";
    std::shared_ptr<Shader> shader = Shader::Find(shaderName);
    if (!shader) {
        throw ContentError("there is no shader \"" + shaderName + "\"");
    }
    auto material = std::make_shared<Material>(shader);
    material->name = NameOf(source);
    // Without this key the queue stays as the constructor left it.
    if (json.contains("renderQueue")) {
        material->renderQueue = ValueOf<std::int32_t>(json["renderQueue"]);
    }
    // A missing key gives an empty object, so a material without properties is valid.
    const Json properties = json.value("properties", Json::object());
    if (!properties.is_object()) {
        JsonValue::Expected("\"properties\" to be an object", properties);
    }
    const Uniforms uniforms = DeclaredUniforms(*shader);
    for (const auto& item : properties.items()) {
        // The rethrow adds the property's name; Read puts the source in front of that.
        try {
            ReadProperty(*material, item.key(), item.value(), uniforms, assets);
        } catch (const ContentError& error) {
            throw ContentError("property \"" + item.key() + "\": " + error.what());
        }
    }
    return material;
}

// A null result tells Write that the value has no form in a file. That happens for a texture
// without a resolver or a known path, and for value types handled only by the catch-all. A null
// texture is different: it becomes {"texture": null}, which reads back as null.
Json PropertyJson(const ShaderValue& value, AssetResolver* assets)
{
    return std::visit(
        Overloaded{
            [](float v) { return Json{{"float", JsonValue::Write(v)}}; },
            [](int v) { return Json{{"int", JsonValue::Write(std::int32_t{v})}}; },
            [](const Vector4& v) { return Json{{"vector", JsonValue::Write(v)}}; },
            [](const Color& v) { return Json{{"color", JsonValue::Write(v)}}; },
            [&](const std::shared_ptr<Texture>& v) {
                if (!v) {
                    return Json{{"texture", nullptr}};
                }
                const std::string path = assets ? assets->PathOf(*v) : "";
                return path.empty() ? Json(nullptr) : Json{{"texture", path}};
            },
            [](const std::vector<float>& v) {
                Json values = Json::array();
                for (float each : v) {
                    values.push_back(JsonValue::Write(each));
                }
                return Json{{"floatArray", values}};
            },
            [](const auto&) { return Json(nullptr); },
        },
        value);
}

} // namespace

std::shared_ptr<Material> MaterialFile::ErrorMaterial(std::string name)
{
    auto material = std::make_shared<Material>(ShaderLibrary::ErrorShader());
    material->name = std::move(name);
    return material;
}

std::shared_ptr<Material> MaterialFile::Read(std::string_view text, std::string_view source, AssetResolver* assets)
{
    // The material is returned only after all its properties are set, so on a ContentError the
    // caller gets the error material and not a half-filled one.
    try {
        return ReadChecked(JsonText::Parse(text, source), source, assets);
    } catch (const ContentError& error) {
        const std::string message = error.what();
        // Some messages may already open with the source; testing for it keeps the name from
        // appearing twice.
        const bool named = message.starts_with(source);
        Log::Error((named ? message : std::string(source) + ": " + message) + "; drawn with the error material");
        return ErrorMaterial(NameOf(source) + " (error)");
    }
}

std::string MaterialFile::Write(const Material& material, std::string_view source, AssetResolver* assets)
{
    Json json = Json::object();
    json["shader"] = material.shader ? material.shader->Name() : "";
    // Written whatever its value, so reading the file back does not depend on the default queue.
    json["renderQueue"] = material.renderQueue;
    Json properties = Json::object();
    for (const auto& [name, value] : material.Values()) {
        Json property = PropertyJson(value, assets);
        // One value that cannot be written costs only that property; the rest of the material is
        // still saved.
        if (property.is_null()) {
            Log::Warning(std::string(source) + ": property \"" + name + "\" cannot be written to a file; left out");
        } else {
            properties[name] = std::move(property);
        }
    }
    json["properties"] = std::move(properties);
    return JsonText::Write(json);
}

} // namespace engine
