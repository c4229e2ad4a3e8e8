#pragma once

#include <string>

#include "engine/core/Vector3.h"
#include "game/progression/UIAnnotationLabelBase.h"

namespace Game {

// A label that can also follow a point: the enemies' level labels. Every position it is given
// is moved by _offset.
class UIAnnotation : public UIAnnotationLabelBase {
public:
    // With onlyFade the label stays where SetPosition puts it.
    void Show(const engine::Vector3& position, const engine::Vector3& scale, const std::string& content,
              bool onlyFade = false);
    void SetText(const std::string& content);
    void SetPosition(const engine::Vector3& position);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Vector3 _offset{0.0f, 0.0f, 0.0f};
};

} // namespace Game
