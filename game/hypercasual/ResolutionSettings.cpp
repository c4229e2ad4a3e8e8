#include "game/hypercasual/ResolutionSettings.h"

#include "engine/core/TypeRegistry.h"

namespace Vornik::HyperCasual {

float ResolutionSettings::ApplyResolution(float dpi, int, bool) { return dpi; }

void ResolutionSettings::TryChangeResolution(double, bool) {}

void ResolutionSettings::ApplyOpaqueTextureSetting() {}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::ResolutionSettings);
