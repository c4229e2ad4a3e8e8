// The JSON form of AnimationCurve.
#include "engine/anim/AnimationCurve.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonField.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Any value other than Loop or PingPong is written as "Clamp", so the field always holds a name
// that WrapModeFromJson accepts.
Json WrapModeToJson(WrapMode mode)
{
    switch (mode) {
    case WrapMode::Loop:
        return "Loop";
    case WrapMode::PingPong:
        return "PingPong";
    case WrapMode::Clamp:
        break;
    }
    return "Clamp";
}

// "ClampForever" and "Once" are other engines' names for holding the end value.
WrapMode WrapModeFromJson(const Json& json, const std::string& path)
{
    // The two aliases are not kept: a curve read with "Once" is written back as "Clamp". The
    // comparison is case-sensitive, and JSON that is not a string equals none of the names, so it
    // ends in the error below.
    if (json == "Clamp" || json == "ClampForever" || json == "Once")
        return WrapMode::Clamp;
    if (json == "Loop")
        return WrapMode::Loop;
    if (json == "PingPong")
        return WrapMode::PingPong;
    ThrowFieldError(path, "expected \"Clamp\", \"Loop\" or \"PingPong\", got " + json.dump());
}

WeightedMode WeightedModeFromJson(const Json& json, const std::string& path)
{
    if (json.is_number_integer()) {
        const std::int64_t mode = json.get<std::int64_t>();
        // The range is checked before the cast so that no Keyframe holds a mode outside the four.
        // 4, -1 and the fractional form 1.0 all reach the error.
        if (mode >= 0 && mode <= 3)
            return static_cast<WeightedMode>(mode);
    }
    ThrowFieldError(path, "expected 0 (none), 1 (in), 2 (out) or 3 (both), got " + json.dump());
}

Json KeyToJson(const Keyframe& key, const std::string& path)
{
    // A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
    // writes its fields in the order given here.
    return {{"time", FloatToJson(key.time, FieldPath(path, "time"))},
            {"value", FloatToJson(key.value, FieldPath(path, "value"))},
            {"inTangent", FloatToJson(key.inTangent, FieldPath(path, "inTangent"))},
            {"outTangent", FloatToJson(key.outTangent, FieldPath(path, "outTangent"))},
            {"weightedMode", static_cast<int>(key.weightedMode)},
            {"inWeight", FloatToJson(key.inWeight, FieldPath(path, "inWeight"))},
            {"outWeight", FloatToJson(key.outWeight, FieldPath(path, "outWeight"))}};
}

void ReadFloat(const Json& object, std::string_view field, const std::string& path, float& target)
{
    const auto found = object.find(field);
    // A missing field leaves the target untouched, so the key keeps the default that Keyframe gave
    // it.
    if (found != object.end())
        target = FloatFromJson(*found, FieldPath(path, field));
}

Keyframe KeyFromJson(const Json& json, const std::string& path)
{
    RequireObject(json, path, {"time", "value", "inTangent", "outTangent", "weightedMode", "inWeight", "outWeight"});
    Keyframe key;
    ReadFloat(json, "time", path, key.time);
    ReadFloat(json, "value", path, key.value);
    ReadFloat(json, "inTangent", path, key.inTangent);
    ReadFloat(json, "outTangent", path, key.outTangent);
    if (json.contains("weightedMode"))
        key.weightedMode = WeightedModeFromJson(json["weightedMode"], FieldPath(path, "weightedMode"));
    ReadFloat(json, "inWeight", path, key.inWeight);
    ReadFloat(json, "outWeight", path, key.outWeight);
    return key;
}

std::vector<Keyframe> KeysFromJson(const Json& json, const std::string& path)
{
    RequireArray(json, path);
    std::vector<Keyframe> keys;
    keys.reserve(json.size());
    // The element path carries the index, so an error in the third key names element 2 of the
    // array.
    for (std::size_t i = 0; i < json.size(); ++i)
        keys.push_back(KeyFromJson(json[i], ElementPath(path, i)));
    return keys;
}

} // namespace

Json AnimationCurve::ToJson() const
{
    // A default Json is null; starting from an array makes an empty curve write an empty list,
    // which KeysFromJson can read back.
    Json keys = Json::array();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        keys.push_back(KeyToJson(keys_[i], ElementPath("keys", i)));
    return {{"keys", std::move(keys)},
            {"preWrapMode", WrapModeToJson(preWrapMode)},
            {"postWrapMode", WrapModeToJson(postWrapMode)}};
}

AnimationCurve AnimationCurve::FromJson(const Json& json)
{
    RequireObject(json, "", {"keys", "preWrapMode", "postWrapMode"});
    AnimationCurve curve;
    // Each of the three fields is optional: without "keys" the curve stays empty, and without a
    // wrap mode it keeps Clamp. The keys go through SetKeys instead of straight into keys_,
    // because the class relies on their time order.
    if (json.contains("keys"))
        curve.SetKeys(KeysFromJson(json["keys"], "keys"));
    if (json.contains("preWrapMode"))
        curve.preWrapMode = WrapModeFromJson(json["preWrapMode"], "preWrapMode");
    if (json.contains("postWrapMode"))
        curve.postWrapMode = WrapModeFromJson(json["postWrapMode"], "postWrapMode");
    return curve;
}

} // namespace engine
