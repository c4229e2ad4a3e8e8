/*
 * Offers the environment's values to a field visitor, each under the name it has in a scene file.
 * The sky material itself is not visited, only its path; SceneFile loads the material from that
 * path afterwards.
 */
#include "engine/scenes/SceneEnvironment.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void SceneEnvironment::Fields(FieldVisitor& v)
{
    v.Field("ambientMode", ambientMode);
    v.Field("ambientLight", ambientLight);
    v.Field("ambientIntensity", ambientIntensity);
    v.Field("skyboxMaterial", skyboxMaterial);
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogDensity", fogDensity);
    v.Field("fogStartDistance", fogStartDistance);
    v.Field("fogEndDistance", fogEndDistance);
    v.Field("defaultReflectionMode", defaultReflectionMode);
    v.Field("defaultReflectionResolution", defaultReflectionResolution);
    v.Field("reflectionIntensity", reflectionIntensity);
    v.Field("reflectionBounces", reflectionBounces);
}

} // namespace engine
