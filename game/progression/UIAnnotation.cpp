/*
 * Adds _offset to the positions a label is given and leaves fading and sliding to the base class.
 */
#include "game/progression/UIAnnotation.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void UIAnnotation::Show(const engine::Vector3& position, const engine::Vector3& scale, const std::string& content,
                        bool onlyFade)
{
    // Both ends carry _offset, so the slide is exactly _translationOffset long: offset 10,
    // position 50 and translation 30 on y run from 60 to 90.
    BeginShow(_offset + position, _offset + position + _translationOffset, scale, content, onlyFade);
}

void UIAnnotation::SetText(const std::string& content)
{
    if (engine::Text* text = LabelText()) {
        text->SetText(content);
    }
}

// Leaves the slide's target alone, so a slide still running goes on toward its old end.
void UIAnnotation::SetPosition(const engine::Vector3& position)
{
    if (_rectTransform) {
        _rectTransform->SetLocalPosition(_offset + position);
    }
}

void UIAnnotation::Fields(engine::FieldVisitor& v)
{
    UIAnnotationLabelBase::Fields(v);
    v.Field("_offset", _offset);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIAnnotation);
