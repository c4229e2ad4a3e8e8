/*
 * Finds the graphics of one canvas that lie under a screen point and appends them to the caller's
 * list, last drawn first. Raycast turns away points outside the canvas, builds a ray and starts
 * Visit at the root canvas. Visit walks the tree, numbers graphics in drawing order and hands
 * those of its own canvas to Test, which decides whether each one is hit. A single Probe carries
 * the query, the running depth and the accepted hits through the recursion.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

PENMARROW_REGISTER_COMPONENT(engine::GraphicRaycaster);

namespace engine {

void GraphicRaycaster::Fields(FieldVisitor& v) { v.Field("ignoreReversedGraphics", ignoreReversedGraphics); }

struct GraphicRaycaster::Probe {
    const Canvas* canvas;
    const Camera* camera;
    Vector2 point;
    Ray ray;
    // Runs on across nested canvases, so depths are comparable between the raycasters of one root
    // canvas.
    int nextDepth = 0;
    std::vector<Hit> hits = {};
};

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList)
{
    const auto* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
        return;
    }
    const Rect pixels = canvas->PixelRect();
    const Vector2 point = eventData.position;
    // Points exactly on an edge count as inside on all four sides.
    if (point.x < pixels.x || point.y < pixels.y || point.x > pixels.Max().x || point.y > pixels.Max().y) {
        return;
    }
    Probe probe{canvas, canvas->EventCamera(), point, {}};
    probe.ray = RectTransformUtility::ScreenPointToRay(probe.camera, point);
    // Starting at the root rather than at this canvas keeps the numbering common to the tree: with
    // three live graphics visited before a nested canvas, that canvas's first graphic gets depth
    // 3.
    Visit(*canvas->RootCanvas()->GetTransform(), nullptr, probe);
    std::stable_sort(probe.hits.begin(), probe.hits.end(),
                     [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& hit : probe.hits) {
        const Vector3 forward = hit.graphic->GetTransform()->Forward();
        RaycastResult result;
        result.gameObject = hit.graphic->GetGameObject();
        result.module = this;
        result.distance = hit.distance;
        // Continues from the results already in the list, so it is the position in the combined
        // list and not within this canvas.
        result.index = static_cast<int>(resultAppendList.size());
        result.depth = hit.depth;
        result.sortingLayer = canvas->SortingLayerValue();
        result.sortingOrder = canvas->EffectiveSortingOrder();
        result.worldPosition = probe.ray.GetPoint(hit.distance);
        result.worldNormal = -forward;
        result.screenPosition = point;
        resultAppendList.push_back(result);
    }
}

Camera* GraphicRaycaster::EventCamera() const
{
    const auto* canvas = GetComponent<Canvas>();
    return canvas != nullptr ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const
{
    const auto* canvas = GetComponent<Canvas>();
    return canvas != nullptr && canvas->EventCamera() == nullptr ? 0 : INT_MIN;
}

void GraphicRaycaster::Visit(const Transform& transform, const Canvas* nearest, Probe& probe) const
{
    const GameObject& object = *transform.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        // A disabled canvas ends the walk here: nothing below it is tested or takes a depth.
        if (!canvas->Enabled()) {
            return;
        }
        nearest = canvas;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            // The number is taken before the canvas check, so graphics of other canvases use up
            // depths though they are not tested here.
            const int depth = probe.nextDepth++;
            if (nearest == probe.canvas) {
                Test(*graphic, depth, probe);
            }
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Visit(*transform.GetChild(i), nearest, probe);
    }
}

void GraphicRaycaster::Test(Graphic& graphic, int depth, Probe& probe) const
{
    const RectTransform* rect = graphic.GetRectTransform();
    if (rect == nullptr || !graphic.raycastTarget ||
        !RectTransformUtility::RectangleContainsScreenPoint(*rect, probe.point, probe.camera) ||
        !graphic.Raycast(probe.point, probe.camera)) {
        return;
    }
    const Vector3 forward = rect->Forward();
    const Vector3 viewForward = probe.camera != nullptr ? probe.camera->GetTransform()->Forward() : Vector3::forward;
    // The dot product is positive when the graphic faces the same way as the view; one seen
    // exactly edge-on gives 0 and is dropped with the reversed ones.
    if (ignoreReversedGraphics && Vector3::Dot(viewForward, forward) <= 0.0f) {
        return;
    }
    float distance = 0.0f;
    if (probe.camera != nullptr) {
        // Where the ray meets the graphic's plane: with forward (0, 0, 1), the rectangle 10 ahead
        // of the origin and a ray along (0, 0, 1), this is 10 / 1 = 10. A negative value lies
        // behind the origin. Without a camera the distance stays 0.
        distance =
            Vector3::Dot(forward, rect->Position() - probe.ray.origin) / Vector3::Dot(forward, probe.ray.Direction());
        if (distance < 0.0f) {
            return;
        }
    }
    probe.hits.push_back({&graphic, depth, distance});
}

} // namespace engine
