/*
 * Creates a UI root with a Canvas at the given sorting order, marks it to outlive scene loads and
 * returns it.
 */
#include "engine/platform/OverlayCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace engine {

GameObject* CreateOverlayCanvas(std::string name, int sortingOrder)
{
    GameObject* root = GameObject::CreateUI(std::move(name));
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    DontDestroyOnLoad(root);
    return root;
}

} // namespace engine
