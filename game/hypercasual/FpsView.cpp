/*
 * Smooths frame times and prints the resulting rates with some device and hub figures. Update
 * folds each unscaled frame time into two running means, shown or not, so the numbers carry on
 * from recent frames when the view appears. Show stores the hub that UpdateText reads and enables
 * the text; Hide only disables the text.
 */
#include "game/hypercasual/FpsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Time.h"
#include "game/hypercasual/DebugNumberFormat.h"
#include "game/hypercasual/DebugText.h"
#include "game/hypercasual/SystemService.h"

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::FpsView);

namespace Vornik::HyperCasual {

void FpsView::Fields(engine::FieldVisitor& v)
{
    v.Field("text", text);
    v.Field("spikePower", spikePower);
    v.Field("interpolation", interpolation);
}

bool FpsView::Visible() const
{
    const DebugText* view = text.Get();
    return view != nullptr && view->Enabled();
}

void FpsView::Show(SystemService& hub)
{
    systemService = &hub;
    if (DebugText* view = text.Get()) {
        view->SetEnabled(true);
    }
}

void FpsView::Hide()
{
    if (DebugText* view = text.Get()) {
        view->SetEnabled(false);
    }
}

void FpsView::Update()
{
    const float dt = engine::Time::UnscaledDeltaTime();
    // Beyond 0 to 1 the means would run away from the sample or overshoot it; at 1 they simply
    // equal the latest frame.
    const float i = std::clamp(interpolation, 0.0f, 1.0f);
    frameTime += (dt - frameTime) * i;
    frameTimePowered += i * (std::pow(dt, spikePower) - frameTimePowered);
    if (Visible()) {
        // Visible has just proved that text is set, which UpdateText relies on.
        UpdateText();
    }
}

void FpsView::UpdateText() const
{
    using Format = DebugNumberFormat;
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const SystemService* hub = systemService.Get();
    // The root undoes the power, turning the mean back into seconds. With the defaults, one 0.1 s
    // frame after a steady 60 per second drops AVG to 48.0 but SPK to about 14.5.
    const float spikeRate = 1.0f / std::pow(frameTimePowered, 1.0f / spikePower);
    // With no hub, the density, timer, sample count and cascade flag all print as zero.
    std::string line = "AVG: " + Format::Fixed(1.0f / frameTime, 1) + "\nSPK: " + Format::Fixed(spikeRate, 1) + "\n" +
                       Format::Fixed(device.ScreenWidth(), 0) + "x" + Format::Fixed(device.ScreenHeight(), 0) + "(" +
                       Format::Shortest(hub != nullptr ? hub->ScreenDpi() : 0.0f) + ")\nadT: " +
                       Format::Fixed(hub != nullptr ? hub->InterstitialTimer() : 0.0f, 1) + "\naa" +
                       std::to_string(hub != nullptr ? hub->MsaaSamples() : 0) + " cs" +
                       (hub != nullptr && hub->ShadowCascaded() ? "1" : "0");
    text->SetText(line);
}

} // namespace Vornik::HyperCasual
