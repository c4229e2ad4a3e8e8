/*
 * Serializes a layer's state and, once its fields are read, rejects behaviour names that could not
 * be instantiated.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void AnimatorState::Fields(FieldVisitor& v)
{
    v.Field("name", name);
    v.Field("clip", clip);
    v.Field("speed", speed);
    v.Field("loop", loop);
    v.Field("cycleOffset", cycleOffset);
    v.Field("cycleOffsetParameter", cycleOffsetParameter);
    v.Field("transitions", transitions);
    v.Field("behaviours", behaviours);
}

void AnimatorState::AfterFieldsRead() const
{
    for (const std::string& behaviour : behaviours) {
        const TypeRegistry::Entry* type = TypeRegistry::Find(behaviour);
        // An unregistered name and a registered type of another kind end in the same error. The
        // null test must come first because the second test dereferences type.
        if (type == nullptr || !type->Is<StateMachineBehaviour>()) {
            throw ContentError("\"" + behaviour + "\" is no registered state-behaviour type");
        }
    }
}

} // namespace engine
