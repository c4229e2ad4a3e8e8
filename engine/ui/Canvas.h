#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Transform;

// The root of a UI tree, or a canvas nested in one. A root canvas covers the screen: in
// overlay mode its world space is the screen's pixels; in camera mode it stands planeDistance
// in front of worldCamera, facing it and filling its view (without a live camera it acts as an
// overlay). Its size is the covered pixels divided by scaleFactor, which its CanvasScaler sets.
// Sorting: a higher sorting layer, then a higher order, draws and hits on top; a nested canvas
// sorts as its root unless it overrides sorting.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Pixels per canvas unit; a value that is not positive counts as 1.
    float scaleFactor = 1.0f;

    void Fields(FieldVisitor& v) override;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The sorting it draws and hits with: its own when it is a root or overrides, else its
    // parent canvas's.
    int SortingLayerValue() const;
    int EffectiveSortingOrder() const;
    // The live camera of a camera-mode root, or null (an overlay).
    Camera* EventCamera() const;
    // The pixels its root covers: the screen, or the camera's part of it.
    Rect PixelRect() const;

    // The nearest active and enabled canvas at or above the transform, or null.
    static Canvas* Of(const Transform& transform);
    // Every root canvas takes its screen's size and place, then every layout is rebuilt.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Canvas* ParentCanvas() const;
    void FitToScreen();
};

} // namespace engine
