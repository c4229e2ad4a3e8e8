#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Game {

// Level templates reference it; both operations deliberately do nothing.
class RendererVisibilityBatch : public engine::Behaviour {
public:
    void Hide(engine::GameObject* /*root*/) {}
    void SetVisible(engine::GameObject* /*root*/, bool /*visible*/) {}
};

} // namespace Game
