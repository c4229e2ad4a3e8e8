/*
 * Lists the clip's fields for the visitor and raises a negative length to 0 only when asked,
 * leaving the stored value alone.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

PENMARROW_REGISTER_DATA_ASSET(engine::AnimationClip);

namespace engine {

float AnimationClip::Length() const { return std::max(length_, 0.0f); }

void AnimationClip::Fields(FieldVisitor& v)
{
    v.Field("length", length_);
    v.Field("loop", loop_);
    v.Field("curves", curves_);
    v.Field("events", events_);
}

} // namespace engine
