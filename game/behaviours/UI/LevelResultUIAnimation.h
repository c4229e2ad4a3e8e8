#pragma once

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

namespace Utilities {

// The level result banner: once begun, its anchor grows from the base to the target scale and
// back on the scaled frame clock (by default within half a second); the picture stays shown
// until Init.
class LevelResultUIAnimation : public engine::Behaviour {
public:
    // Hides the picture and forgets the start.
    void Init();
    void BeginAnimation();
    // True from the first moment after BeginAnimation until Init, also once the scaling is over.
    bool IsPlayingAnim() const;

    void Fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::RectTransform> anchor;
    engine::Ref<engine::RawImage> levelCompleteImg;
    float baseScale = 1.0f;
    float targetScale = 2.0f;
    float scaleInEdgeIn = 0.0f;
    float scaleInEdgeOut = 0.2f;
    float scaleOutEdgeIn = 0.3f;
    float scaleOutEdgeOut = 0.5f;
    // Plus infinity while not started.
    float startTime = std::numeric_limits<float>::infinity();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Utilities
