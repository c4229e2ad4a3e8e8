/*
 * Builds a fixed-size pool of hit-count texts and steps its members on ManualUpdate. Initialize
 * has to succeed first, as there is no pool to step until then.
 */
#include "game/progression/UIHitCountTextController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

constexpr int kPoolSize = 5;

} // namespace

void UIHitCountTextController::Initialize()
{
    // Without a template no pool is made, and ManualUpdate then does nothing.
    if (!_hitCountTextPrefab) {
        Utilities::LoggerProxy::LogError("[UIHitCountTextController.Initialize] " + Name() +
                                         ": _hitCountTextPrefab is not set");
        return;
    }
    // The pool receives a Ref; the shared pointer member keeps the template alive.
    _hitCountTextPool = std::make_unique<Utilities::GameObjectPool<UIHitCountText>>(
        engine::Ref<UIHitCountText>(_hitCountTextPrefab.get()), kPoolSize, _hitCountTextPoolParent.Get());
}

void UIHitCountTextController::ManualUpdate()
{
    if (_hitCountTextPool) {
        // The index that Batch supplies is not needed here.
        _hitCountTextPool->Batch([](UIHitCountText* text, int) {
            if (text != nullptr) {
                text->ManualUpdate();
            }
        });
    }
}

void UIHitCountTextController::Fields(engine::FieldVisitor& v)
{
    v.Field("_hitCountTextPoolParent", _hitCountTextPoolParent);
    v.Field("_hitCountTextPrefab", _hitCountTextPrefab);
    v.Field("_hitContColors", _hitContColors);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIHitCountTextController);
