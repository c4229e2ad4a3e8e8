#pragma once

#include "engine/core/Behaviour.h"

namespace Utilities {

// Reports, through the logging facade, which shaders and materials the enabled renderers
// draw with and which objects use them; materials are grouped by name.
class ShaderMaterialLogger : public engine::Behaviour {
public:
    void Log();

    void Fields(engine::FieldVisitor& v) override;

private:
    bool _logEnabled = false;
};

} // namespace Utilities
