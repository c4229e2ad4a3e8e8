#pragma once

#include "engine/core/Behaviour.h"

namespace Vornik::HyperCasual {

// Makes sure one install-test kit exists and survives scene loads: when it starts and finds
// none, it instantiates the kit's template.
class CpiTestKitLauncher : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Vornik/HyperCasual/Prefabs/CpiKit";

protected:
    void Start() override;
};

} // namespace Vornik::HyperCasual
