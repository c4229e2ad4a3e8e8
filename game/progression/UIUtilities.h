#pragma once

#include <cstdint>

namespace engine {
class Camera;
class Canvas;
class GameObject;
} // namespace engine

namespace Game {

// Canvas operations for windows that must draw above the rest of the UI.
class UIUtilities {
public:
    // The object's own canvas, else the nearest above it, else the first below it, active or not.
    static engine::Canvas* GetCanvas(const engine::GameObject* gameObject);
    // Nothing unless both are given.
    static void SetWorldCamera(engine::Canvas* canvas, engine::Camera* camera);
    // Sorts the canvas on its own in the "UIOverlay" layer.
    static void SetUIOverlayLayer(engine::Canvas* canvas, std::int32_t order);
    // False when the object has no canvas.
    static bool SetUIOverlayLayer(const engine::GameObject* gameObject, std::int32_t order);
    static bool SetupCanvasForUIOverlay(const engine::GameObject* gameObject, engine::Camera* camera,
                                        std::int32_t order);
    static void SetupCanvas(engine::Canvas* canvas, engine::Camera* camera, std::int32_t order);
    // Every layout group below the root, inactive ones too, then the root's own once more.
    static void RefreshLayoutGroupsImmediateAndRecursive(const engine::GameObject* root);
};

} // namespace Game
