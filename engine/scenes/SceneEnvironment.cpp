#include "engine/scenes/SceneEnvironment.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void SceneEnvironment::Fields(FieldVisitor& v)
{
    v.Field("ambientLight", ambientLight);
    v.Field("skyboxMaterial", skyboxMaterial);
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogDensity", fogDensity);
    v.Field("fogStartDistance", fogStartDistance);
    v.Field("fogEndDistance", fogEndDistance);
    v.Field("reflectionIntensity", reflectionIntensity);
}

} // namespace engine
