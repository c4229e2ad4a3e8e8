#include "engine/core/RectTransform.h"

#include "engine/core/TypeRegistry.h"

// Registered so content files and references can name it; GameObject makes it.
PENMARROW_REGISTER_COMPONENT(engine::RectTransform);
