/*
 * Keeps a list of holders and makes the object's active state follow whether a living one is in
 * it. That state is recomputed on each Hold and Release.
 */
#include "game/progression/UIBlockInputPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void UIBlockInputPanel::Hold(engine::Component& holder)
{
    const auto held = std::find_if(_holders.begin(), _holders.end(),
                                   [&](const engine::Ref<engine::Component>& h) { return h.Get() == &holder; });
    // A holder is listed once, so a single Release ends its hold however often it called Hold.
    if (held == _holders.end()) {
        _holders.emplace_back(&holder);
    }
    ApplyActive();
}

void UIBlockInputPanel::Release(const engine::Component& holder)
{
    // Entries of destroyed holders are dropped along the way, so they do not pile up.
    std::erase_if(_holders, [&](const engine::Ref<engine::Component>& h) { return !h || h.Get() == &holder; });
    ApplyActive();
}

bool UIBlockInputPanel::IsHeld() const
{
    return std::any_of(_holders.begin(), _holders.end(), [](const engine::Ref<engine::Component>& h) { return h.IsAlive(); });
}

void UIBlockInputPanel::ApplyActive() { GetGameObject()->SetActive(IsHeld()); }

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIBlockInputPanel);
