/*
 * Places and turns an image between two points. The setters move the point transforms, and the
 * image follows at the next ManualUpdate, which reads the positions back from them.
 */
#include "game/progression/UISlashImage.h"

#include <cmath>
#include <numbers>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void UISlashImage::SetFromPosition(const engine::Vector2& position)
{
    if (_fromPoint) {
        _fromPoint->SetAnchoredPosition(position);
    }
}

void UISlashImage::SetToPosition(const engine::Vector2& position)
{
    if (_toPoint) {
        _toPoint->SetAnchoredPosition(position);
    }
}

void UISlashImage::ManualUpdate()
{
    if (!_fromPoint || !_toPoint || !_slashImage) {
        return;
    }
    const engine::Vector2 a = _fromPoint->AnchoredPosition();
    const engine::Vector2 b = _toPoint->AnchoredPosition();
    // Checked cast: an image whose transform is not a RectTransform is left where it is.
    auto* image = dynamic_cast<engine::RectTransform*>(_slashImage->GetTransform());
    if (image == nullptr) {
        return;
    }
    image->SetAnchoredPosition((a + b) * 0.5f);
    // From (0, 0) to (100, 100) the centre is (50, 50) and the angle 45 degrees. Two equal points
    // give an angle of 0.
    const float degrees = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / std::numbers::pi_v<float>;
    image->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void UISlashImage::Fields(engine::FieldVisitor& v)
{
    v.Field("_fromPoint", _fromPoint);
    v.Field("_toPoint", _toPoint);
    v.Field("_slashImage", _slashImage);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UISlashImage);
