#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class BaseRaycaster;
class GameObject;

// One hit of a pointer: the object hit, the raycaster that found it and how it sorts. Higher
// sorting layers, orders and depths are nearer the viewer; distance is from the event camera.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    // The result's place in the list its raycaster appended to.
    int index = 0;
    int depth = 0;
    // A sorting layer value (SortingLayer), not an id.
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    // It hit a live object and has a live raycaster.
    bool IsValid() const { return gameObject.IsAlive() && module.IsAlive(); }
    void Clear() { *this = RaycastResult(); }
};

} // namespace engine
