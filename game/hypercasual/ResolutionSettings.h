#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class RenderPipelineAsset;
} // namespace engine

namespace Vornik::HyperCasual {

// The hub's tuning of render quality: a state of render density (dpi), anti-aliasing samples
// and shadow cascades, applied through one of the pipeline presets and re-tuned from the
// measured frame time by a weighted random step down, stay or up. The state lives in the hub's
// settings record and the screen facts in the hub; the hub binds both once it has them.
class ResolutionSettings : public engine::Behaviour {
public:
    // What the hub knows of the screen and the level.
    struct Context {
        int physicalWidth = 0;
        int physicalHeight = 0;
        float physicalDpi = 0.0f;
        float shadowDistanceOverride = 0.0f;
        bool opaqueTextureEnabled = false;
    };

    // The persisted state and learning memory: fields of the hub's settings record.
    struct Record {
        float& urpDpi;
        int& msaa;
        bool& shadowCascadeEnabled;
        float& prevFps;
        float& prevUrpDpi;
        int& prevMsaa;
        bool& prevShadowCascadeEnabled;
        float& dFpsPerReso;
    };

    // How the operations reach the hub's state; until bound, the screen has no size and
    // there is no record, so nothing is applied or re-tuned.
    struct Hub {
        std::function<Context()> context;
        std::function<std::optional<Record>()> record;
        std::function<void()> save;
    };

    std::vector<std::shared_ptr<engine::RenderPipelineAsset>> urpAssets;
    float defaultUrpDpi = 250.0f;
    float defaultUrpDpiOverrideIos = 0.0f;
    float resolutionPremium = 0.1f;
    float shadowDistanceCasceded = 256.0f;
    float shadowDistanceNonCasceded = 64.0f;
    int minVmin = 480;
    bool shadowCascadeEnabled = false;
    float resolutionUpdateTimeThreshold = 8.0f;
    float fpsResoRatioUpdate = 0.5f;
    float resoScorePower = 16.0f;
    float resoScoreMsaaPower = 0.125f;
    float resoScoreCascadeFactor = 1.05f;

    void Fields(engine::FieldVisitor& v) override;

    void Bind(Hub hub) { this->hub = std::move(hub); }

    float GetShadowDistance(bool cascaded) const;

    // Draws at the density asked for, capped at the screen's own, through the preset whose
    // shadow map suits the render size; returns the density reached. A screen of no size
    // changes nothing and gives back the density asked for. No presets throws.
    float ApplyResolution(float dpi, int msaa, bool shadowCascadeEnabled) const;
    // avgFrameTime in milliseconds a frame; only a finite positive one is acted on.
    void TryChangeResolution(double avgFrameTime, bool downOnly) const;
    void TryApplyResolution(float newDpi, int newMsaa, bool newShadowCascadeEnabled, float fps) const;
    void DownResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const;
    void UpResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const;

    float CalcDpiScore(float dpi, int msaa, bool shadowCascaded) const;
    float CalcResoScore(float fps, float dpi, int msaa, bool shadowCascaded, float maxFps) const;
    static int RoundUp4(int x);

    void ApplyOpaqueTextureSetting() const;
    // The active preset's shadow distance: the override when above 0, else the one for the
    // record's cascades.
    void UpdateShadowDistance() const;

private:
    struct Quality {
        float dpi = 0.0f;
        int msaa = 1;
        bool shadowCascadeEnabled = false;

        bool operator==(const Quality&) const = default;
    };

    Context CurrentContext() const { return hub.context ? hub.context() : Context{}; }
    std::optional<Record> CurrentRecord() const { return hub.record ? hub.record() : std::nullopt; }
    // The preset whose shadow map is the smallest above the long side, else the largest;
    // index is -1 when the fallback chose.
    const std::shared_ptr<engine::RenderPipelineAsset>& ChoosePreset(float longSide, int& index) const;
    float Score(float fps, const Quality& quality, float maxFps) const;
    float DpiScore(const Quality& quality) const;

    Hub hub;
};

} // namespace Vornik::HyperCasual
