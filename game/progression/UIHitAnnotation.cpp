/*
 * Starts a hit label by giving BeginShow the hit position and that same position shifted by
 * _translationOffset.
 */
#include "game/progression/UIHitAnnotation.h"

#include "engine/core/TypeRegistry.h"

namespace Game {

void UIHitAnnotation::Show(const engine::Vector3& position, const engine::Vector3& scale, const std::string& content)
{
    BeginShow(position, position + _translationOffset, scale, content, false);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIHitAnnotation);
