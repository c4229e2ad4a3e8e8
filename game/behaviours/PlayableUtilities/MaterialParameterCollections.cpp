/*
 * Writes 0 to a global shader float on waking, so the value reaches shaders that read the property
 * globally rather than one material.
 */
#include "game/behaviours/PlayableUtilities/MaterialParameterCollections.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Shader.h"

namespace PlayableUtilities {

void MaterialParameterCollections::Awake() { engine::Shader::SetGlobalFloat(PLAYABLE_RUNTIME_PROPERTY, 0.0f); }

void MaterialParameterCollections::Fields(engine::FieldVisitor& v)
{
    v.Field("_enabledUpdateLifecycle", _enabledUpdateLifecycle);
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::MaterialParameterCollections);
