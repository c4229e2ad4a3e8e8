#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/progression/UIAnnotation.h"
#include "game/progression/UIAnnotationPoolBase.h"

namespace Game {

// The enemies' level labels: shown from the queue like damage numbers, or picked by a fighter
// that drives its own label.
class UIAnnotationPool : public UIAnnotationPoolBase<UIAnnotation> {
public:
    UIAnnotationPool() : UIAnnotationPoolBase("UIAnnotationPool", "_annotationPrefab") {}

    AnnotationData BuildAnnotation(const engine::Vector3& position, const std::string& content) const
    {
        return Build(position, content);
    }
    // The next label in turn, in use or not; unset before Initialize.
    engine::Ref<UIAnnotation> PickAnnotation() { return _pool ? _pool->PickObject() : engine::Ref<UIAnnotation>(); }
};

} // namespace Game
