#pragma once

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/CurveChannel.h"

namespace engine {

class FieldVisitor;

// One curve of a clip. `path` names a transform below the animator's object ("" is that object
// itself, "Hips/Spine" a descendant). Without `component`, `property` is one of that
// transform's channels ("localPosition.x", "localRotation.w", "localScale.z"); with it, the
// float field `property` of the first component of that registered type on the object.
struct AnimationClipCurve {
    std::string path;
    std::string component;
    std::string property;
    AnimationCurve curve;

    // What it drives; a field when the property names no transform channel.
    CurveChannel Channel() const;

    void Fields(FieldVisitor& v);
    // Throws ContentError for a transform property that is no channel or a component type that
    // is not registered.
    void AfterFieldsRead() const;
};

} // namespace engine
