/*
 * Gives attack behaviours their shared tools: conversion between world points and normalized
 * screen positions, a random aim point on a target, and random noise. Derived classes override
 * GetMovePositions and build their line from these. The helpers are static and keep no state; the
 * screen size is read anew on each conversion.
 */
#include "game/fighters/AIAttackBehaviourBase.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "game/fighters/CharacterBase.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

engine::Vector2 ScreenSize()
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    return {static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
}

} // namespace

std::vector<engine::Vector2> AIAttackBehaviourBase::GetMovePositions(const engine::Camera& /*camera*/,
                                                                     const CharacterBase& /*self*/,
                                                                     const CharacterBase* /*target*/) const
{
    // The base can be registered as an asset of its own, so this is a logged error with an empty
    // line instead of a pure virtual.
    Utilities::LoggerProxy::LogError("AIAttackBehaviour.GetMovePositions() is not implemented.");
    return {};
}

engine::Vector2 AIAttackBehaviourBase::GetInputPositionFromWp(const engine::Camera& camera,
                                                              const engine::Vector3& worldPoint)
{
    const engine::Vector3 screen = camera.WorldToScreenPoint(worldPoint);
    const engine::Vector2 size = ScreenSize();
    // Pixel 960 on a 1920 wide screen gives 0.5. Nothing is clamped, so a point off the screen
    // falls outside 0 to 1.
    return {screen.x / size.x, screen.y / size.y};
}

engine::Vector2 AIAttackBehaviourBase::GetInputPositionFromWp(const engine::Camera& camera,
                                                              const engine::Vector3& worldPoint,
                                                              const engine::Vector2& offset)
{
    // The offset is in normalized units: 0.1 in x is a tenth of the screen width.
    return GetInputPositionFromWp(camera, worldPoint) + offset;
}

engine::Vector3 AIAttackBehaviourBase::GetWpFromInputPosition(const engine::Camera& camera,
                                                              const engine::Vector2& inputPosition)
{
    const engine::Vector2 size = ScreenSize();
    // A normalized position carries no depth, so 0 is passed; going to the screen and back does
    // not restore a point's original depth.
    return camera.ScreenToWorldPoint({inputPosition.x * size.x, inputPosition.y * size.y, 0.0f});
}

engine::Vector3 AIAttackBehaviourBase::AimPoint(const CharacterBase& target, float rateMin, float rateMax)
{
    // Clamping follows the draw, so the part of a range outside 0 to 1 lands exactly on the spine
    // or the head.
    const float t = engine::Clamp01(engine::Random::Range(rateMin, rateMax));
    const engine::Vector3 spine = target.SpinePosition();
    return spine + (target.HeadPosition() - spine) * t;
}

engine::Vector2 AIAttackBehaviourBase::Noise(const engine::Vector2& roughness)
{
    const float x = engine::Random::Range(-roughness.x, roughness.x);
    const float y = engine::Random::Range(-roughness.y, roughness.y);
    return {x, y};
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::AIAttackBehaviourBase);
