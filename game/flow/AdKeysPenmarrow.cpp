#include "game/flow/AdKeysPenmarrow.h"

// The one subclass the kit's AdKeys::Instantiate finds.
[[maybe_unused]] static const bool adKeysPenmarrowRegistered =
    engine::TypeRegistry::Register<AdKeysPenmarrow>("AdKeysPenmarrow");
