#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;

// Hits the graphics of the canvas on its object (not those of canvases nested in it, which
// need their own raycaster): those that are raycast targets, contain the point, pass their
// raycast filters, face the viewer when ignoreReversedGraphics is on and lie ahead of the
// camera. Nearest first by drawing depth (later in the tree draws on top). Nothing when the
// canvas is disabled or the point is outside the pixels it covers.
class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics = true;

    void Fields(FieldVisitor& v) override;

    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* EventCamera() const override;
    // 0 on an overlay canvas, so it lies above whatever cameras see.
    int SortOrderPriority() const override;

private:
    struct Hit {
        Graphic* graphic;
        int depth;
        float distance;
    };
    struct Probe;

    void Visit(const Transform& transform, const Canvas* nearest, Probe& probe) const;
    void Test(Graphic& graphic, int depth, Probe& probe) const;
};

} // namespace engine
