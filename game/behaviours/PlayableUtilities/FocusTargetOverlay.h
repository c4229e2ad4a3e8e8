#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RawImage;
class Transform;
} // namespace engine

namespace PlayableUtilities {

// An overlay whose material is told where its target lies on the screen, each physics step;
// it hides itself once the target is gone.
class FocusTargetOverlay : public engine::Behaviour {
public:
    void SetTarget(engine::Transform* target) { _target = target; }
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::RawImage> _rawImage;
    std::shared_ptr<engine::Material> _material;
    engine::Ref<engine::Transform> _target;
};

} // namespace PlayableUtilities
