/*
 * Turns pose functions into animation clips and writes them, with the state machine that plays
 * them, as compact JSON data assets. A clip starts as a list of tracks, each pairing a bone name
 * with a function from time to Euler angles. ClipText passes each track to RotationCurves, which
 * samples the function at the key times and returns four curves, one for each quaternion
 * component. AnimatedPathOf supplies the path by which a curve names its bone, and the
 * controller's states name the clips by their resource paths.
 */
#include "tools/fighter/FighterAnimations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonText.h"
#include "engine/core/Quaternion.h"
#include "tools/fighter/FighterAssets.h"
#include "tools/fighter/FighterBones.h"

namespace fighters {

namespace {

// A bone's local rotation at a time of the clip, as Euler angles.
using Pose = std::function<engine::Vector3(float time)>;

struct BoneTrack {
    std::string bone;
    Pose pose;
};

// The idle wave makes one full turn in this time, so the pose at the end equals the pose at the
// start and the loop has no jump.
constexpr float kIdleLength = 2.0f;
// Counts the intervals, not the keys: 8 intervals over 2 seconds give 9 keys, 0.25 seconds apart.
constexpr int kIdleKeys = 8;
constexpr float kDamageLength = 0.6f;
// Must lie strictly between 0 and kDamageLength, because the recoil divides by it and by the time
// that remains after it.
constexpr float kDamagePeak = 0.13f;

// The double whose shortest text is the float's, so the file reads 0.13 and not 0.12999999523.
double Short(float value)
{
    char text[32];
    // to_chars writes no terminating null, so the text goes through a std::string made of just the
    // written range before strtod reads it.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

float Component(const engine::Quaternion& q, int index)
{
    // The same order as the property names in RotationCurves, which passes an index from 0 to 3.
    const float values[] = {q.x, q.y, q.z, q.w};
    return values[index];
}

// One curve per quaternion component, keyed at `times` with the slope of the pose there.
engine::Json RotationCurves(const BoneTrack& track, const std::vector<float>& times)
{
    static const char* const properties[] = {"localRotation.x", "localRotation.y", "localRotation.z",
                                             "localRotation.w"};
    const auto rotation = [&](float time) { return engine::Quaternion::Euler(track.pose(time)); };
    constexpr float h = 1e-3f;
    engine::Json curves = engine::Json::array();
    for (int c = 0; c < 4; ++c) {
        engine::Json keys = engine::Json::array();
        for (const float time : times) {
            // A central difference over one millisecond on either side. At the first and last key
            // it samples just outside the clip, so a pose has to give sensible angles for times
            // below 0 and above the length.
            const float slope =
                (Component(rotation(time + h), c) - Component(rotation(time - h), c)) / (2.0f * h);
            keys.push_back({{"time", Short(time)},
                            {"value", Short(Component(rotation(time), c))},
                            {"inTangent", Short(slope)},
                            {"outTangent", Short(slope)}});
        }
        curves.push_back({{"path", AnimatedPathOf(track.bone)}, {"property", properties[c]}, {"curve", {{"keys", keys}}}});
    }
    return curves;
}

std::string ClipText(float length, bool loop, const std::vector<BoneTrack>& tracks, const std::vector<float>& times)
{
    engine::Json curves = engine::Json::array();
    for (const BoneTrack& track : tracks) {
        // The returned array is a temporary that lives until the loop ends, so its curves can be
        // moved out.
        for (engine::Json& curve : RotationCurves(track, times)) {
            curves.push_back(std::move(curve));
        }
    }
    const engine::Json clip = {{"type", "engine::AnimationClip"}, {"length", Short(length)}, {"loop", loop}, {"curves", curves}};
    return engine::JsonText::Write(clip, engine::JsonText::Style::Compact);
}

// Breathing: the chest rocks, the upper arms swing against each other, the head turns a little;
// the forearms stay bent forward.
std::string IdleClip()
{
    const auto wave = [](float amplitude) {
        // With amplitude 2 the angle is 0 at 0 s, 2 at 0.5 s, 0 at 1 s and -2 at 1.5 s.
        return [amplitude](float time) { return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * time / kIdleLength); };
    };
    const auto aboutX = [](std::function<float(float)> angle) {
        return [angle](float time) { return engine::Vector3(angle(time), 0, 0); };
    };
    const Pose bent = [](float) { return engine::Vector3(15, 0, 0); };
    const std::vector<BoneTrack> tracks = {
        {"Chest", aboutX(wave(2))},
        {"UpperArm.R", aboutX(wave(6))},
        {"UpperArm.L", aboutX(wave(-6))},
        {"LowerArm.R", bent},
        {"LowerArm.L", bent},
        {"Head", [wave = wave(2)](float time) { return engine::Vector3(0, wave(time), 0); }},
    };
    std::vector<float> times;
    // The bound is inclusive, so the last key falls at 2.0 and repeats the first pose.
    for (int i = 0; i <= kIdleKeys; ++i) {
        times.push_back(kIdleLength * static_cast<float>(i) / kIdleKeys);
    }
    return ClipText(kIdleLength, true, tracks, times);
}

// A recoil that peaks early and eases back.
std::string DamageClip()
{
    const auto recoil = [](engine::Vector3 peak) {
        return [peak](float time) {
            // Climbs from 0 to 1 up to the peak, then falls back to 0 at the end: at 0.365 s it is
            // 1 - 0.235 / 0.47 = 0.5.
            const float rise = time <= kDamagePeak ? time / kDamagePeak
                                                   : 1.0f - (time - kDamagePeak) / (kDamageLength - kDamagePeak);
            // The cosine flattens the movement at both ends and at the peak. The clamp keeps the
            // pose at rest outside the clip, where slope samples of the end keys fall.
            const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::clamp(rise, 0.0f, 1.0f));
            return peak * eased;
        };
    };
    // The fighter faces -z, so leaning back is a positive turn about x.
    const std::vector<BoneTrack> tracks = {
        {"Spine", recoil({10, 0, 0})},
        {"Chest", recoil({12, 0, 0})},
        {"Head", recoil({10, 0, 0})},
        {"UpperArm.R", recoil({0, 0, -35})},
        {"UpperArm.L", recoil({0, 0, 35})},
    };
    // Three keys are enough, since the eased curve is practically flat at each of them.
    return ClipText(kDamageLength, false, tracks, {0.0f, kDamagePeak, kDamageLength});
}

std::string ControllerText()
{
    const engine::Json idle = {{"name", "Idle"},
                               {"clip", {{"asset", "Animations/FighterIdle"}}},
                               {"loop", true},
                               {"cycleOffsetParameter", "MovingCycleOffset"}};
    // The way back to Idle is the only transition in this graph; no state leads to Damage, so the
    // graph alone does not start the recoil.
    const engine::Json toIdle = {{"destination", "Idle"}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0.1}};
    const engine::Json damage = {
        {"name", "Damage"},
        {"clip", {{"asset", "Animations/FighterDamage"}}},
        {"transitions", engine::Json::array({toIdle})},
        {"behaviours", engine::Json::array({"Game::StateMachineBehaviourDamageAnimation"})}};
    const engine::Json layer = {
        {"name", "Base"}, {"ikPass", true}, {"defaultState", "Idle"}, {"states", engine::Json::array({idle, damage})}};
    const engine::Json controller = {{"type", "engine::AnimatorController"},
                                     {"parameters", engine::Json::array({{{"name", "MovingCycleOffset"}, {"type", "Float"}}})},
                                     {"layers", engine::Json::array({layer})}};
    return engine::JsonText::Write(controller, engine::JsonText::Style::Compact);
}

} // namespace

std::string AnimatedPathOf(const std::string& boneName)
{
    // The bone must exist, as the result is used without a null check. The recursion ends at the
    // bone with an empty parent.
    const FighterBone* bone = FindFighterBone(boneName);
    return bone->parent.empty() ? bone->name : AnimatedPathOf(bone->parent) + "/" + bone->name;
}

void WriteFighterAnimations(FighterAssets& assets)
{
    // The clips are stored first, so the resolver already knows their paths when the controller
    // text is read back.
    assets.WriteDataAsset("Animations/FighterIdle", IdleClip());
    assets.WriteDataAsset("Animations/FighterDamage", DamageClip());
    assets.WriteDataAsset(kFighterController, ControllerText());
}

} // namespace fighters
