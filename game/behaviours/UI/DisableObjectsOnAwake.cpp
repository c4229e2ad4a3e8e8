/*
 * Switches off a list of objects once, from Awake, and skips empty references, so a gap in the
 * list does not keep later entries active.
 */
#include "game/behaviours/UI/DisableObjectsOnAwake.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities {

void DisableObjectsOnAwake::Awake()
{
    for (const engine::Ref<engine::GameObject>& object : _objects) {
        if (object) {
            object->SetActive(false);
        }
    }
}

void DisableObjectsOnAwake::Fields(engine::FieldVisitor& v) { v.Field("_objects", _objects); }

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::DisableObjectsOnAwake);
