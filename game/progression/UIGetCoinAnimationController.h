#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/progression/UICoin.h"
#include "game/utilities/GameObjectPool.h"

namespace Game {

class UIManager;

// The coin burst: every pooled coin springs out from one point and flies to the target; each
// arrival plays the coin sound and reports the burst's amount, its share per coin and whether
// it is the burst's first arrival.
class UIGetCoinAnimationController : public engine::Behaviour {
public:
    engine::Event<std::int64_t, std::int64_t, bool> OnCoinReached;

    int CoinNum() const { return _coinNum; }

    void Initialize();
    void BeginAnimation(engine::RectTransform* targetRectTransform, std::int32_t moneyAmount, const engine::Vector2& from);
    // Restarts every coin from the point, for the current target and amount.
    void BeginAnimation(const engine::Vector2& from);
    // Nothing until a target is set; a second step in one frame moves nothing.
    void ManualUpdate();
    // False before Initialize; true once every coin of the burst has arrived.
    bool IsEndedAnimation() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void OnReachedUIHandler(UICoin* coin);

    engine::Ref<UIManager> _uiManager;
    int _coinNum = 10;
    std::shared_ptr<UICoin> _uiCoinPrefab;
    engine::Ref<engine::RectTransform> _coinParent;
    engine::Ref<engine::RectTransform> _targetRectTransform;
    float _coinMinScaleFrom = 0.15f;
    float _coinMaxScaleFrom = 0.2f;
    float _coinScaleTo = 0.0f;
    engine::Vector2 _minInitialRandomOffset{-100.0f, -100.0f};
    engine::Vector2 _maxInitialRandomOffset{100.0f, 100.0f};
    engine::Ref<SoundPlayer> _coinSoundPlayer;
    bool _firstCoinReached = false;
    std::unique_ptr<Utilities::GameObjectPool<UICoin>> _coinPool;
    std::int32_t _moneyAmount = 0;
};

} // namespace Game
