// The JSON form of Gradient.
#include "engine/anim/Gradient.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonField.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The path serves only error texts: a NaN green in the second key is reported at
// "colorKeys[1].color[1]". Alpha is not written, as the alpha keys carry it.
Json RgbToJson(const Color& color, const std::string& path)
{
    return Json::array({FloatToJson(color.r, ElementPath(path, 0)), FloatToJson(color.g, ElementPath(path, 1)),
                        FloatToJson(color.b, ElementPath(path, 2))});
}

Color RgbFromJson(const Json& json, const std::string& path)
{
    // A fourth element is an error too, so a colour with alpha is not accepted here.
    if (!json.is_array() || json.size() != 3)
        ThrowFieldError(path, "expected [r, g, b], got " + json.dump());
    return {FloatFromJson(json[0], ElementPath(path, 0)), FloatFromJson(json[1], ElementPath(path, 1)),
            FloatFromJson(json[2], ElementPath(path, 2))};
}

Json ColorKeyToJson(const GradientColorKey& key, const std::string& path)
{
    // nlohmann turns braced pairs that start with strings into an object, and ordered_json keeps
    // their order, so "color" is printed before "time".
    return {{"color", RgbToJson(key.color, FieldPath(path, "color"))},
            {"time", FloatToJson(key.time, FieldPath(path, "time"))}};
}

Json AlphaKeyToJson(const GradientAlphaKey& key, const std::string& path)
{
    return {{"alpha", FloatToJson(key.alpha, FieldPath(path, "alpha"))},
            {"time", FloatToJson(key.time, FieldPath(path, "time"))}};
}

GradientColorKey ColorKeyFromJson(const Json& json, const std::string& path)
{
    // Either field may be absent and then keeps the key's default, white or time 0, but a field of
    // any other name throws.
    RequireObject(json, path, {"color", "time"});
    GradientColorKey key;
    if (json.contains("color"))
        key.color = RgbFromJson(json["color"], FieldPath(path, "color"));
    if (json.contains("time"))
        key.time = FloatFromJson(json["time"], FieldPath(path, "time"));
    return key;
}

GradientAlphaKey AlphaKeyFromJson(const Json& json, const std::string& path)
{
    RequireObject(json, path, {"alpha", "time"});
    // Defaults fill the gaps here as well: {"time": 0.5} reads as alpha 1 at 0.5.
    GradientAlphaKey key;
    if (json.contains("alpha"))
        key.alpha = FloatFromJson(json["alpha"], FieldPath(path, "alpha"));
    if (json.contains("time"))
        key.time = FloatFromJson(json["time"], FieldPath(path, "time"));
    return key;
}

template <typename Key, typename ToJson>
Json KeysToJson(const std::vector<Key>& keys, const std::string& path, ToJson toJson)
{
    // A default Json is null, so starting from an array makes even an empty list print as [].
    Json array = Json::array();
    for (std::size_t i = 0; i < keys.size(); ++i)
        array.push_back(toJson(keys[i], ElementPath(path, i)));
    return array;
}

// Missing keeps the current keys; present must hold 1 to kMaxKeys keys.
template <typename Key, typename FromJson>
std::vector<Key> KeysFromJson(const Json& json, const char* field, const std::vector<Key>& current, FromJson fromJson)
{
    if (!json.contains(field))
        return current;
    // Indexing a const Json with a key it lacks is undefined behaviour, so the contains test above
    // has to come first.
    const Json& array = json[field];
    RequireArray(array, field);
    // Checked before any key is parsed, so the error carries the field's name instead of coming
    // from SetKeys as a ProgrammingError.
    if (array.empty() || array.size() > Gradient::kMaxKeys)
        ThrowFieldError(field,
                        std::to_string(array.size()) + " keys, expected 1 to " + std::to_string(Gradient::kMaxKeys));
    std::vector<Key> keys;
    for (std::size_t i = 0; i < array.size(); ++i)
        keys.push_back(fromJson(array[i], ElementPath(field, i)));
    return keys;
}

} // namespace

Json Gradient::ToJson() const
{
    return {{"mode", mode == GradientMode::Fixed ? "Fixed" : "Blend"},
            {"colorKeys", KeysToJson(colorKeys_, "colorKeys", ColorKeyToJson)},
            {"alphaKeys", KeysToJson(alphaKeys_, "alphaKeys", AlphaKeyToJson)}};
}

Gradient Gradient::FromJson(const Json& json)
{
    // The empty path stands for the document itself, so an unknown field is reported by its bare
    // name.
    RequireObject(json, "", {"mode", "colorKeys", "alphaKeys"});
    Gradient gradient;
    if (json.contains("mode")) {
        const Json& mode = json["mode"];
        // Comparing a Json of another type with a string is simply false, so a number also ends in
        // this error.
        if (mode != "Blend" && mode != "Fixed")
            ThrowFieldError("mode", "expected \"Blend\" or \"Fixed\", got " + mode.dump());
        gradient.mode = mode == "Fixed" ? GradientMode::Fixed : GradientMode::Blend;
    }
    // SetKeys sorts, so a file may list its keys in any order. Its own checks pass here: the
    // counts are already verified and FloatFromJson never returns NaN. Argument order is
    // unspecified, so when both lists are bad either error may come first.
    gradient.SetKeys(KeysFromJson(json, "colorKeys", gradient.colorKeys_, ColorKeyFromJson),
                     KeysFromJson(json, "alphaKeys", gradient.alphaKeys_, AlphaKeyFromJson));
    return gradient;
}

} // namespace engine
