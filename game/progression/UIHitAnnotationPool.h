/*
 * Binds the shared annotation pool to hit labels, adding a hit-specific name for the base's Build.
 */
#pragma once

#include <string>

#include "game/progression/UIAnnotationPoolBase.h"
#include "game/progression/UIHitAnnotation.h"

namespace Game {

// The damage numbers.
class UIHitAnnotationPool : public UIAnnotationPoolBase<UIHitAnnotation> {
public:
    using HitAnnotationData = AnnotationData;

    // Tells the base the names of this pool and its template field.
    UIHitAnnotationPool() : UIAnnotationPoolBase("UIHitAnnotationPool", "_hitAnnotationPrefab") {}

    HitAnnotationData BuildHitAnnotation(const engine::Vector3& position, const std::string& content) const
    {
        return Build(position, content);
    }
};

} // namespace Game
