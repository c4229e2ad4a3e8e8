#pragma once

#include <string>

#include "engine/core/Vector3.h"
#include "game/progression/UIAnnotationLabelBase.h"

namespace Game {

// A label that pops out where a hit landed and always slides.
class UIHitAnnotation : public UIAnnotationLabelBase {
public:
    void Show(const engine::Vector3& position, const engine::Vector3& scale, const std::string& content);
};

} // namespace Game
