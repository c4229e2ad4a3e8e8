/*
 * Turns the average frame time of a finished level into one small quality step. Awake reads the
 * screen and sets the starting density. OnLevelStart stores a time and a frame number; OnLevelEnd
 * or OnLevelFail compares them with the present and passes the average to TryChangeResolution.
 * UpdateResolution applies the limits, so _targetDpi is taken from its return value and not from
 * the density asked for.
 */
#include "game/behaviours/ResolutionOptimizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

namespace {

constexpr float kRaiseAboveFps = 55.0f;
constexpr float kLowerDpiBelowFps = 24.0f;

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

void ResolutionOptimizer::ResolutionSettings::Fields(engine::FieldVisitor& v)
{
    v.Field("defaultTargetDpi", defaultTargetDpi);
    v.Field("minVmin", minVmin);
}

void ResolutionOptimizer::Awake()
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    physicalWidth = device.ScreenWidth();
    physicalHeight = device.ScreenHeight();
    physicalDpi = device.Dpi();
    LoggerProxy::Log("[ResolutionOptimizer] physical: " + std::to_string(physicalWidth) + "x" +
                     std::to_string(physicalHeight) + " dpi: " + Fixed(physicalDpi, 2) +
                     " msaa: " + std::to_string(_msaa));
    // Needs the physical fields filled above. On a 200 dpi screen the default of 250 is capped and
    // _targetDpi becomes 200.
    _targetDpi = UpdateResolution(resolutionSettings.defaultTargetDpi, _msaa);
}

float ResolutionOptimizer::UpdateResolution(float dpi, int /*msaa*/)
{
    const auto width = static_cast<float>(physicalWidth);
    const auto height = static_cast<float>(physicalHeight);
    const float diagonal = std::sqrt(width * width + height * height);
    // The diagonal cancels out, so scale is dpi / physicalDpi: 250 on a 400 dpi screen gives
    // 0.625.
    const float targetDiagonal = diagonal / physicalDpi * dpi;
    const float scale = targetDiagonal / diagonal;
    const auto minVmin = static_cast<float>(resolutionSettings.minVmin);
    renderScale = scale;
    // The floor applies to the shorter side. On a 720x1600 screen 0.625 would leave 450 pixels,
    // below 480, so renderScale becomes 480 / 720, about 0.667, and at 400 dpi the returned
    // density is about 267 instead of 250.
    if (scale * width < scale * height) {
        if (scale * width < minVmin) {
            renderScale = minVmin / width;
        }
    } else if (scale * height < minVmin) {
        renderScale = minVmin / height;
    }
    // Comes after the floor: a short side of 400 would otherwise give 1.2 and render above the
    // screen's own size.
    renderScale = std::min(renderScale, 1.0f);
    LoggerProxy::Log("[ResolutionOptimizer.UpdateResolution] dpi: " + Fixed(dpi, 2) + " scale: " + Fixed(scale, 3) +
                     " renderScale: " + Fixed(renderScale, 3));
    return physicalDpi * renderScale;
}

void ResolutionOptimizer::OnLevelStart()
{
    levelStartTime = engine::LocalClock::UtcNow();
    levelStartFrame = engine::Time::FrameCount();
}

void ResolutionOptimizer::OnLevelEnd() { AdaptToLevel("LevelEnd"); }

void ResolutionOptimizer::OnLevelFail() { AdaptToLevel("LevelFail"); }

void ResolutionOptimizer::AdaptToLevel(const char* label)
{
    const std::int64_t frames = engine::Time::FrameCount() - levelStartFrame;
    // Guards the division below; 1800 frames in 60 seconds give 33.3 ms.
    if (frames <= 0) {
        return;
    }
    const double seconds = static_cast<double>(engine::LocalClock::UtcNow().Ticks() - levelStartTime.Ticks()) /
                           static_cast<double>(engine::DateTime::kTicksPerSecond);
    const double avgFrameTime = seconds * 1000.0 / static_cast<double>(frames);
    LoggerProxy::Log(std::string(label) + ": t=" + Fixed(seconds, 3) + " avgFrameTime=" + Fixed(avgFrameTime, 2));
    TryChangeResolution(static_cast<float>(avgFrameTime));
}

void ResolutionOptimizer::TryChangeResolution(float avgFrameTime)
{
    const float fps = 1000.0f / avgFrameTime;
    float newDpi = _targetDpi;
    int newMsaa = _msaa;
    const bool halvableMsaa = _msaa == 4 || _msaa == 2;
    // Density rises first, and samples only once it has reached the physical value. From 240 on a
    // 250 dpi screen the step asks for 264 and is capped at 250; the next fast levels then take
    // the samples from 1 to 2 to 4.
    if (fps > kRaiseAboveFps) {
        if (_targetDpi < physicalDpi) {
            newDpi = _targetDpi * 1.1f;
        } else if (_msaa == 1 || _msaa == 2) {
            newMsaa = _msaa * 2;
        }
    } else if (halvableMsaa) {
        // Samples go before density: at 20 fps with 2 samples this step drops to 1, and only the
        // next slow level cuts a density of 250 to 225.
        newMsaa = _msaa / 2;
    } else if (fps < kLowerDpiBelowFps) {
        newDpi = _targetDpi * 0.9f;
    }
    LoggerProxy::Log("TryChangeReso: " + Fixed(fps, 2) + " dpi: " + Fixed(_targetDpi, 2) + " -> " +
                     Fixed(newDpi, 2) + " msaa: " + std::to_string(_msaa) + " -> " + std::to_string(newMsaa));
    if (newDpi != _targetDpi || newMsaa != _msaa) {
        // Storing the returned density keeps _targetDpi from sinking below the floor over many
        // slow levels.
        _targetDpi = UpdateResolution(newDpi, newMsaa);
        _msaa = newMsaa;
    }
}

void ResolutionOptimizer::Fields(engine::FieldVisitor& v)
{
    v.Field("_autoChangeResolutionEnabled", _autoChangeResolutionEnabled);
    v.Field("resolutionSettings", resolutionSettings);
    v.Field("renderScale", renderScale);
    v.Field("levelStartFrame", levelStartFrame);
    v.Field("physicalWidth", physicalWidth);
    v.Field("physicalHeight", physicalHeight);
    v.Field("physicalDpi", physicalDpi);
    v.Field("_msaa", _msaa);
    v.Field("_targetDpi", _targetDpi);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ResolutionOptimizer);
