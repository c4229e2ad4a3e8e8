#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "game/progression/UIHitCountText.h"
#include "game/utilities/GameObjectPool.h"

namespace Game {

// The pool of hit-count texts; counts are never shown.
class UIHitCountTextController : public engine::Behaviour {
public:
    // Five copies of the text template under the pool parent.
    void Initialize();
    void ShowPlayerAttackHitCount(int /*count*/) {}
    void ManualUpdate();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::RectTransform> _hitCountTextPoolParent;
    std::shared_ptr<UIHitCountText> _hitCountTextPrefab;
    std::vector<engine::Color> _hitContColors;
    std::unique_ptr<Utilities::GameObjectPool<UIHitCountText>> _hitCountTextPool;
};

} // namespace Game
