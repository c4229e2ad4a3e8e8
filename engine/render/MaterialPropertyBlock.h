#pragma once

#include "engine/render/ShaderPropertySet.h"

namespace engine {

// Values one renderer draws with over its materials' own, leaving the shared materials as
// they are. Renderers hand out copies: read the block, change it, give it back.
class MaterialPropertyBlock : public ShaderPropertySet {};

} // namespace engine
