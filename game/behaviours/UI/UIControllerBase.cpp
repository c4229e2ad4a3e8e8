/*
 * Turns a visibility flag into a call of the virtual Show or Hide, so derived controllers can
 * override just those two.
 */
#include "game/behaviours/UI/UIControllerBase.h"

#include "engine/core/TypeRegistry.h"

namespace Utilities {

void UIControllerBase::SetVisibility(bool flag)
{
    if (flag) {
        Show();
    } else {
        Hide();
    }
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::UIControllerBase);
