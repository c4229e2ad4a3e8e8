/*
 * Turns a quality state of density, anti-aliasing samples and shadow cascades into a screen
 * resolution and a render pipeline preset, and moves that state by one step at a time.
 * TryChangeResolution learns how much frame rate a rise in quality costs, weighs the neighbouring
 * states by predicted score and draws one at random. TryApplyResolution then applies the draw
 * through ApplyResolution, writes the result to the record and saves it. The record's members are
 * references, so assigning to them changes the hub's settings directly, and Bind has to come first
 * for any of this to take effect.
 */
#include "game/hypercasual/ResolutionSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Screen.h"

namespace Vornik::HyperCasual {

namespace {

// Shortest text that reads back as the same float.
std::string Text(float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, end};
}

std::string Text(bool value)
{
    return value ? "true" : "false";
}

std::string TwoDecimals(float value)
{
    // The largest float has 39 digits before the point, so with sign, point, two decimals and
    // terminator it needs 44 characters and fits.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

} // namespace

void ResolutionSettings::Fields(engine::FieldVisitor& v)
{
    v.Field("urpAssets", urpAssets);
    v.Field("defaultUrpDpi", defaultUrpDpi);
    v.Field("defaultUrpDpiOverrideIos", defaultUrpDpiOverrideIos);
    v.Field("resolutionPremium", resolutionPremium);
    v.Field("shadowDistanceCasceded", shadowDistanceCasceded);
    v.Field("shadowDistanceNonCasceded", shadowDistanceNonCasceded);
    v.Field("minVmin", minVmin);
    v.Field("shadowCascadeEnabled", shadowCascadeEnabled);
    v.Field("resolutionUpdateTimeThreshold", resolutionUpdateTimeThreshold);
    v.Field("fpsResoRatioUpdate", fpsResoRatioUpdate);
    v.Field("resoScorePower", resoScorePower);
    v.Field("resoScoreMsaaPower", resoScoreMsaaPower);
    v.Field("resoScoreCascadeFactor", resoScoreCascadeFactor);
}

float ResolutionSettings::GetShadowDistance(bool cascaded) const
{
    return cascaded ? shadowDistanceCasceded : shadowDistanceNonCasceded;
}

const std::shared_ptr<engine::RenderPipelineAsset>& ResolutionSettings::ChoosePreset(float longSide, int& index) const
{
    // The search below falls back to the largest preset, which needs at least one to exist, so an
    // empty list throws.
    if (urpAssets.empty()) {
        throw std::runtime_error("解像度がありえない: " + Text(longSide));
    }
    index = -1;
    for (int i = 0; i < static_cast<int>(urpAssets.size()); ++i) {
        const int resolution = urpAssets[static_cast<std::size_t>(i)]->mainLightShadowmapResolution;
        // The comparison is strict: with maps of 1024, 2048 and 4096, a long side of 1500 picks
        // 2048, and one of 2048 picks 4096. Among equal maps the first in the list wins.
        if (resolution > longSide &&
            (index < 0 || resolution < urpAssets[static_cast<std::size_t>(index)]->mainLightShadowmapResolution)) {
            index = i;
        }
    }
    if (index >= 0) {
        return urpAssets[static_cast<std::size_t>(index)];
    }
    // No map exceeds the long side, so the largest one serves and index stays -1, which shows in
    // the log.
    const auto largest = std::max_element(urpAssets.begin(), urpAssets.end(), [](const auto& a, const auto& b) {
        return a->mainLightShadowmapResolution < b->mainLightShadowmapResolution;
    });
    return *largest;
}

float ResolutionSettings::ApplyResolution(float dpi, int msaa, bool shadowCascadeEnabled) const
{
    const Context context = CurrentContext();
    // A screen without a size would lead to divisions by zero below, so nothing is touched and the
    // density comes back as given.
    if (context.physicalWidth <= 0 || context.physicalHeight <= 0) {
        return dpi;
    }
    const auto w = static_cast<float>(context.physicalWidth);
    const auto h = static_cast<float>(context.physicalHeight);
    const float diagonal = std::sqrt(w * w + h * h);
    // The diagonal cancels out, leaving dpi / physicalDpi: 200 asked on a 400 dpi screen gives a
    // scale of 0.5.
    float scale = diagonal / context.physicalDpi * dpi / diagonal;
    float sw = scale * w;
    float sh = scale * h;
    const auto minimum = static_cast<float>(minVmin);
    // The shorter side may not fall below minVmin. With the default 480, a 1080x2400 screen at
    // scale 0.4 would give 432x960, so the scale is raised to 480 / 1080, about 0.444, and the
    // long side becomes about 1067.
    if (sw < sh && sw < minimum) {
        scale = minimum / w;
        sw = minimum;
        sh = scale * h;
    } else if (sh <= sw && sh < minimum) {
        scale = minimum / h;
        sh = minimum;
        sw = scale * w;
    }
    const float longSide = std::max(sw, sh);
    // Rendering never goes above the physical size, even when the density asked for or the minimum
    // side would need a scale over 1.
    const float s = std::min(scale, 1.0f);

    int index = -1;
    const std::shared_ptr<engine::RenderPipelineAsset>& asset = ChoosePreset(longSide, index);
    // Any sample count other than 1, 2 or 4 falls back to 1, that is, no multisampling.
    msaa = msaa == 1 || msaa == 2 || msaa == 4 ? msaa : 1;
    asset->msaaSampleCount = msaa;
    asset->shadowCascadeCount = shadowCascadeEnabled ? 2 : 1;
    asset->shadowDistance = context.shadowDistanceOverride > 0.0f ? context.shadowDistanceOverride
                                                                   : GetShadowDistance(shadowCascadeEnabled);

    // The size is rounded up twice, first to a whole pixel and then to a multiple of 4: 432.4
    // becomes 433 and then 436. At full scale this can exceed the screen by up to 3 pixels.
    const int rw = RoundUp4(static_cast<int>(std::ceil(s * w)));
    const int rh = RoundUp4(static_cast<int>(std::ceil(s * h)));
    engine::Log::Message("SetReso: " + std::to_string(rw) + "x" + std::to_string(rh) +
                         " physicalDpi=" + Text(context.physicalDpi) + " settingDpi=" + Text(dpi) + " " +
                         std::to_string(context.physicalWidth) + "x" + std::to_string(context.physicalHeight) +
                         " scale=" + Text(s) + " shadow=" + std::to_string(asset->mainLightShadowmapResolution) +
                         " msaa=" + std::to_string(msaa) + " index=" + std::to_string(index) +
                         " cascadeS=" + Text(shadowCascadeEnabled));

    engine::Screen::SetResolution(rw, rh, true);
    asset->renderScale = 1.0f;
    engine::QualitySettings::SetRenderPipeline(asset);
    // This writes to the active pipeline, so it has to follow SetRenderPipeline or the flag would
    // land on the preset used before.
    ApplyOpaqueTextureSetting();
    // The density is computed from the final scale, so it reflects both the minimum side and the
    // cap; callers should keep this value rather than the one they passed in.
    return context.physicalDpi * s;
}

void ResolutionSettings::DownResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const
{
    // One call takes one step, in a fixed order: cascades go first, then samples halve, then
    // density falls by a factor of 1.1. From 4 samples with cascades at 250 dpi, the fourth call
    // is the first to touch density, giving about 227. No lower limit applies here;
    // ApplyResolution enforces the minimum side.
    if (shadowCascadeEnabled) {
        shadowCascadeEnabled = false;
    } else if (msaa > 1) {
        msaa /= 2;
    } else {
        dpi /= 1.1f;
    }
}

void ResolutionSettings::UpResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const
{
    const float physicalDpi = CurrentContext().physicalDpi;
    // The order is the reverse of DownResolution: density climbs to the screen's own, then samples
    // double up to 4, then cascades come on. The parameter hides the member of the same name, so
    // this-> is needed to read whether the component allows cascades. At the top nothing changes,
    // which TryChangeResolution detects.
    if (dpi < physicalDpi) {
        dpi = std::min(dpi * 1.1f, physicalDpi);
    } else if (msaa < 4) {
        msaa *= 2;
    } else if (!shadowCascadeEnabled && this->shadowCascadeEnabled) {
        shadowCascadeEnabled = true;
    }
}

float ResolutionSettings::CalcDpiScore(float dpi, int msaa, bool shadowCascaded) const
{
    // Samples count far less than density: at the default power 0.125, 4 samples multiply the
    // score by about 1.19. So 250 dpi with 4 samples and cascades scores about 312.
    return std::pow(static_cast<float>(msaa), resoScoreMsaaPower) * dpi *
           (shadowCascaded ? resoScoreCascadeFactor : 1.0f);
}

float ResolutionSettings::CalcResoScore(float fps, float dpi, int msaa, bool shadowCascaded, float maxFps) const
{
    // The small exponent makes frame rate dominate. At the default 0.1, halving the density score
    // costs about 7 percent, so it pays off once the frame rate gains more than that.
    return fps / maxFps *
           std::pow(CalcDpiScore(dpi, msaa, shadowCascaded) / CurrentContext().physicalDpi, resolutionPremium);
}

float ResolutionSettings::DpiScore(const Quality& quality) const
{
    return CalcDpiScore(quality.dpi, quality.msaa, quality.shadowCascadeEnabled);
}

float ResolutionSettings::Score(float fps, const Quality& quality, float maxFps) const
{
    return CalcResoScore(fps, quality.dpi, quality.msaa, quality.shadowCascadeEnabled, maxFps);
}

int ResolutionSettings::RoundUp4(int x)
{
    // Adding 3 and clearing the two low bits gives the next multiple of 4: 1081 becomes 1084,
    // while 1080 stays 1080.
    return (x + 3) & ~3;
}

void ResolutionSettings::TryChangeResolution(double avgFrameTime, bool downOnly) const
{
    std::optional<Record> record = CurrentRecord();
    // The negated comparison also rejects NaN, which a plain test for zero or less would let
    // through.
    if (!record.has_value() || !(avgFrameTime > 0.0) || !std::isfinite(avgFrameTime)) {
        return;
    }
    // Milliseconds per frame become frames per second, so 20 ms gives 50. A tiny positive time can
    // still give a rate beyond float range, hence the second finite check.
    const auto fps = static_cast<float>(1000.0 / avgFrameTime);
    if (!std::isfinite(fps)) {
        return;
    }
    const auto maxFps = static_cast<float>(engine::DeviceInfo::Current().ScreenRefreshRate().Value());
    const Quality current{record->urpDpi, record->msaa, record->shadowCascadeEnabled};
    Quality down = current;
    DownResolution(down.dpi, down.msaa, down.shadowCascadeEnabled);
    down.shadowCascadeEnabled = false;
    Quality up = current;
    UpResolution(up.dpi, up.msaa, up.shadowCascadeEnabled);
    // When no step up exists, up equals current and would count the present state twice, so the
    // draw is limited to down and stay.
    downOnly = downOnly || up == current;
    // A value of 0 or less means there is no earlier measurement; the first run compares against
    // the refresh rate and the present density.
    if (record->prevFps <= 0.0f) {
        record->prevFps = maxFps;
    }
    if (record->prevUrpDpi <= 0.0f) {
        record->prevUrpDpi = record->urpDpi;
    }

    const float scoreNow = DpiScore(current);
    const float scoreBefore = CalcDpiScore(record->prevUrpDpi, record->prevMsaa, record->prevShadowCascadeEnabled);
    // The slope is a running mix of old and new, in frames per second per point of density score.
    // At the default rate 0.5, with an old slope of -0.2 and a fall from 60 to 50 fps while the
    // score rose from 250 to 275, the new sample is -0.4 and the result -0.3. Without a rise in
    // score there is no sample and the old slope just shrinks.
    const float decayed = record->dFpsPerReso * (1.0f - fpsResoRatioUpdate);
    float slope = decayed;
    if (scoreNow - scoreBefore > 0.0f) {
        slope += (fps - record->prevFps) / (scoreNow - scoreBefore) * fpsResoRatioUpdate;
    }
    // A rise too small to divide by teaches nothing, rather than storing an infinite slope.
    record->dFpsPerReso = std::isfinite(slope) ? slope : decayed;

    // A positive slope would predict that more quality speeds up rendering, so it counts as 0.
    // With a slope of -0.3, dropping 25 points from 50 fps predicts 57.5.
    const float n = std::min(record->dFpsPerReso, 0.0f);
    const auto predicted = [&](const Quality& quality) {
        return Score(fps + n * (DpiScore(quality) - scoreNow), quality, maxFps);
    };
    // The power sharpens the preference: at the default 16, a score 5 percent better gets about
    // 2.2 times the weight.
    const double power = resoScorePower;
    const double weightDown = std::pow(static_cast<double>(predicted(down)), power);
    const double weightNow = std::pow(static_cast<double>(Score(fps, current, maxFps)), power);
    const double weightUp = std::pow(static_cast<double>(predicted(up)), power);
    const double total = weightDown + weightNow + (downOnly ? 0.0 : weightUp);
    // These equal shares stand in when the weights sum to 0, for instance when all of them
    // underflow.
    double a = downOnly ? 0.5 : 1.0 / 3.0;
    double b = downOnly ? 1.0 : 2.0 / 3.0;
    if (total > 0.0) {
        a = weightDown / total;
        b = (weightDown + weightNow) / total;
    }
    const double r = engine::Random::Range(0.0f, 1.0f);
    // The unit range is cut at a and b. Weights of 1, 2 and 1 for down, stay and up give a = 0.25
    // and b = 0.75, so a draw of 0.6 stays.
    const Quality& choice = r < a ? down : r < b ? current : up;

    // The frame rate is stored with the quality it was measured under, before the choice below
    // alters the record. If the choice is to stay, TryApplyResolution returns early and these
    // values change without a save.
    record->prevFps = fps;
    record->prevUrpDpi = current.dpi;
    record->prevMsaa = current.msaa;
    record->prevShadowCascadeEnabled = current.shadowCascadeEnabled;
    TryApplyResolution(choice.dpi, choice.msaa, choice.shadowCascadeEnabled, fps);
}

void ResolutionSettings::TryApplyResolution(float newDpi, int newMsaa, bool newShadowCascadeEnabled, float fps) const
{
    std::optional<Record> record = CurrentRecord();
    if (!record.has_value()) {
        return;
    }
    const Quality old{record->urpDpi, record->msaa, record->shadowCascadeEnabled};
    // An unchanged state returns here, avoiding a needless resolution change and save.
    if (Quality{newDpi, newMsaa, newShadowCascadeEnabled} == old) {
        return;
    }
    // The record takes the density reached, not the one asked for, so repeated steps down cannot
    // drift below what the minimum side allows.
    record->urpDpi = ApplyResolution(newDpi, newMsaa, newShadowCascadeEnabled);
    engine::Log::Message("TryApplyResolution: fps=" + TwoDecimals(fps) + " dpi: " + Text(old.dpi) + " -> " +
                         Text(record->urpDpi) + " aa: " + std::to_string(old.msaa) + " -> " +
                         std::to_string(newMsaa) + " shadow: " + Text(old.shadowCascadeEnabled) + " -> " +
                         Text(newShadowCascadeEnabled));
    record->msaa = newMsaa;
    record->shadowCascadeEnabled = newShadowCascadeEnabled;
    if (hub.save) {
        hub.save();
    }
}

void ResolutionSettings::ApplyOpaqueTextureSetting() const
{
    if (const std::shared_ptr<engine::RenderPipelineAsset>& active = engine::QualitySettings::renderPipeline()) {
        active->supportsCameraOpaqueTexture = CurrentContext().opaqueTextureEnabled;
    }
}

void ResolutionSettings::UpdateShadowDistance() const
{
    const std::shared_ptr<engine::RenderPipelineAsset> active = engine::QualitySettings::renderPipeline();
    const std::optional<Record> record = CurrentRecord();
    if (active == nullptr) {
        return;
    }
    const float overrideDistance = CurrentContext().shadowDistanceOverride;
    // Without a record the distance for no cascades applies.
    const bool cascaded = record.has_value() && record->shadowCascadeEnabled;
    active->shadowDistance = overrideDistance > 0.0f ? overrideDistance : GetShadowDistance(cascaded);
    engine::QualitySettings::SetRenderPipeline(active);
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::ResolutionSettings);
