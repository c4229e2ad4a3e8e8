#pragma once

#include "engine/ui/ILayoutController.h"

namespace engine {

// A controller of its own rectangle, which runs before the other controllers on its object.
class ILayoutSelfController : public ILayoutController {};

} // namespace engine
