/*
 * Flattens the canvases of one view into a list of draw and mask commands. Build starts Visit at
 * each matching root; Visit walks the tree and fills one group for each separately sorted canvas,
 * after which the groups are sorted and joined. Commands name their clip by index and clips link
 * to the one around them, so both lists must come from the same Build. They hold plain pointers
 * and must be used before the objects go away.
 */
#include "engine/ui/CanvasDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

bool DrawnBy(const Canvas& root, const Camera* camera)
{
    if (root.EventCamera() != camera) {
        return false;
    }
    // Only the root's layer is tested, not the layers of the objects below it. Layer 5 needs bit
    // 5, so a mask of 32 sees it.
    return camera == nullptr || (camera->cullingMask & (1 << root.GetGameObject()->Layer())) != 0;
}

} // namespace

void CanvasDrawList::Build(const Camera* camera)
{
    groups_.clear();
    commands_.clear();
    clips_.clear();
    for (const Canvas* canvas : EnabledComponents<Canvas>::Items()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() && DrawnBy(*canvas, camera)) {
            groups_.push_back({canvas, {}});
            Visit(*canvas->GetTransform(), groups_.size() - 1, -1, 0, true);
        }
    }
    // Lower values come first and are drawn first, so higher ones end up on top.
    std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
        const int layerA = a.canvas->SortingLayerValue();
        const int layerB = b.canvas->SortingLayerValue();
        return layerA != layerB ? layerA < layerB : a.canvas->EffectiveSortingOrder() < b.canvas->EffectiveSortingOrder();
    });
    for (const Group& group : groups_) {
        commands_.insert(commands_.end(), group.commands.begin(), group.commands.end());
    }
    groups_.clear();
}

bool CanvasDrawList::HasMasks() const
{
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const Command& command) { return command.step == Step::PushMask; });
}

void CanvasDrawList::Visit(const Transform& transform, std::size_t group, int clip, int maskDepth, bool groupRoot)
{
    const GameObject& object = *transform.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        // A disabled canvas hides everything reached through it, although Canvas::Of looks past
        // it. An enabled canvas below it that counts as a root is visited by Build on its own.
        if (!canvas->Enabled()) {
            return;
        }
        // groupRoot marks the canvas this group was opened for; without it an overriding canvas
        // would open new groups for itself without end.
        if (!groupRoot && canvas->overrideSorting) {
            groups_.push_back({canvas, {}});
            Visit(transform, groups_.size() - 1, -1, 0, true);
            return;
        }
    }
    const auto* rectMask = object.GetComponent<RectMask2D>();
    if (rectMask != nullptr && rectMask->IsActiveAndEnabled() && rectMask->GetRectTransform() != nullptr) {
        clips_.push_back({rectMask->GetRectTransform(), clip});
        // clip is this call's own copy, so siblings of this object keep the outer clip.
        clip = static_cast<int>(clips_.size()) - 1;
    }
    const auto* mask = object.GetComponent<Mask>();
    // A mask without a graphic has no shape to put in the stencil, so it masks nothing.
    Graphic* maskGraphic = mask != nullptr && mask->MaskEnabled() ? mask->GetGraphic() : nullptr;
    const int innerDepth = maskGraphic != nullptr ? maskDepth + 1 : maskDepth;
    std::vector<Command>& commands = groups_[group].commands;
    if (maskGraphic != nullptr) {
        // Push and pop both carry the outer depth: an outermost mask pushes at 0, what lies in it
        // draws at 1, and it pops at 0.
        commands.push_back({Step::PushMask, maskGraphic, clip, maskDepth, mask->showMaskGraphic});
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic != maskGraphic && graphic->IsActiveAndEnabled()) {
            commands.push_back({Step::Draw, graphic, clip, innerDepth, true});
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Visit(*transform.GetChild(i), group, clip, innerDepth, false);
    }
    // Children may have added groups, so the reference above may be stale.
    if (maskGraphic != nullptr) {
        groups_[group].commands.push_back({Step::PopMask, maskGraphic, clip, maskDepth, false});
    }
}

} // namespace engine
