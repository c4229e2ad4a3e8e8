/*
 * Runs a burst of pooled coins. Initialize builds the pool and subscribes to every coin; without
 * it the other steps find no pool and return. BeginAnimation launches the coins and ManualUpdate
 * moves them toward the target. An arriving coin calls back into OnReachedUIHandler, which plays
 * the sound and raises OnCoinReached for the outside.
 */
#include "game/progression/UIGetCoinAnimationController.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/progression/UIManager.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void UIGetCoinAnimationController::Initialize()
{
    constexpr const char* where = "UIGetCoinAnimationController.Initialize";
    Utilities::ReportUnsetField(*this, _uiManager, where, "_uiManager");
    Utilities::ReportUnsetField(*this, _coinParent, where, "_coinParent");
    // Corrected before the pool is built, since the count sizes the pool and later divides the
    // amount.
    if (_coinNum < 0) {
        Utilities::LoggerProxy::LogError(std::string("[") + where + "] " + Name() + ": _coinNum " +
                                         std::to_string(_coinNum) + " is negative; no coins");
        _coinNum = 0;
    }
    if (!_uiCoinPrefab) {
        Utilities::LoggerProxy::LogError(std::string("[") + where + "] " + Name() + ": _uiCoinPrefab is not set");
        return;
    }
    auto prepare = [this](UICoin* coin) {
        coin->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        // One draw serves all three axes, so coins differ in size but keep their proportions.
        const float scale = engine::Random::Range(_coinMinScaleFrom, _coinMaxScaleFrom);
        coin->GetTransform()->SetLocalScale({scale, scale, scale});
        coin->Initialize();
        coin->OnReachedUI.Subscribe(this, &UIGetCoinAnimationController::OnReachedUIHandler);
    };
    // The pool gets a Ref to the template, while the shared pointer member holds ownership of it.
    _coinPool = std::make_unique<Utilities::GameObjectPool<UICoin>>(engine::Ref<UICoin>(_uiCoinPrefab.get()), _coinNum,
                                                                    _coinParent.Get(), prepare);
    if (_coinSoundPlayer) {
        _coinSoundPlayer->Initialize();
    }
}

// Amount, target and flag are set before the launch. Calling the shorter overload directly keeps
// all three from the previous burst.
void UIGetCoinAnimationController::BeginAnimation(engine::RectTransform* targetRectTransform, std::int32_t moneyAmount,
                                                  const engine::Vector2& from)
{
    _moneyAmount = moneyAmount;
    _targetRectTransform = targetRectTransform;
    _firstCoinReached = false;
    BeginAnimation(from);
}

void UIGetCoinAnimationController::BeginAnimation(const engine::Vector2& from)
{
    if (!_coinPool) {
        return;
    }
    for (const engine::Ref<UICoin>& coin : _coinPool->PoolObjects()) {
        // Drawn before the coin is tested, so a missing coin still uses up two random values.
        const engine::Vector2 offset{engine::Random::Range(_minInitialRandomOffset.x, _maxInitialRandomOffset.x),
                                     engine::Random::Range(_minInitialRandomOffset.y, _maxInitialRandomOffset.y)};
        if (coin) {
            coin->BeginAnimation(from, offset, _coinScaleTo);
        }
    }
}

void UIGetCoinAnimationController::ManualUpdate()
{
    if (!_targetRectTransform || !_uiManager || !_coinPool) {
        return;
    }
    for (const engine::Ref<UICoin>& coin : _coinPool->PoolObjects()) {
        if (coin) {
            coin->ManualUpdate(*_uiManager, *_targetRectTransform);
        }
    }
}

bool UIGetCoinAnimationController::IsEndedAnimation() const
{
    if (!_coinPool) {
        return false;
    }
    const auto& coins = _coinPool->PoolObjects();
    // An empty pool counts as ended, because all_of is true for an empty range.
    return std::all_of(coins.begin(), coins.end(), [](const engine::Ref<UICoin>& coin) { return coin && coin->IsCompleted(); });
}

void UIGetCoinAnimationController::OnReachedUIHandler(UICoin* /*coin*/)
{
    if (_coinSoundPlayer) {
        _coinSoundPlayer->Execute();
    }
    // Integer division drops the remainder: 105 over 10 coins reports a share of 10, so the full
    // amount is sent too.
    OnCoinReached.Raise(_moneyAmount, _moneyAmount / _coinNum, !_firstCoinReached);
    // Set after the raise; setting it earlier would report the first arrival as a later one.
    _firstCoinReached = true;
}

void UIGetCoinAnimationController::OnDestroy()
{
    if (!_coinPool) {
        return;
    }
    const auto& coins = _coinPool->PoolObjects();
    // Drops the subscriptions made in Initialize, so a coin that outlives this controller does not
    // call into it.
    for (auto coin = coins.rbegin(); coin != coins.rend(); ++coin) {
        if (*coin) {
            (*coin)->OnReachedUI.Unsubscribe(this, &UIGetCoinAnimationController::OnReachedUIHandler);
        }
    }
}

void UIGetCoinAnimationController::Fields(engine::FieldVisitor& v)
{
    // The pool, the amount and the first-arrival flag are left out, being state of the running
    // burst.
    v.Field("_uiManager", _uiManager);
    v.Field("_coinNum", _coinNum);
    v.Field("_uiCoinPrefab", _uiCoinPrefab);
    v.Field("_coinParent", _coinParent);
    v.Field("_targetRectTransform", _targetRectTransform);
    v.Field("_coinMinScaleFrom", _coinMinScaleFrom);
    v.Field("_coinMaxScaleFrom", _coinMaxScaleFrom);
    v.Field("_coinScaleTo", _coinScaleTo);
    v.Field("_minInitialRandomOffset", _minInitialRandomOffset);
    v.Field("_maxInitialRandomOffset", _maxInitialRandomOffset);
    v.Field("_coinSoundPlayer", _coinSoundPlayer);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIGetCoinAnimationController);
