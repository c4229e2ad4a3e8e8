#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace Vornik::HyperCasual {

// A finger that slides from start to end again and again, easing out and fading as it
// arrives. The owner steps it every frame.
class Instruction : public engine::Behaviour {
public:
    engine::Vector2 start;
    engine::Vector2 end;
    float moveDuration = 1.0f;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Image> fingerImage;

    void Fields(engine::FieldVisitor& v) override;

    bool Visible() const;
    void Show();
    void Hide();
    void ManualUpdate(float deltaTime);

private:
    float time = 0.0f;
};

} // namespace Vornik::HyperCasual
