#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/flow/CoinController.h"
#include "game/flow/CoinMoveMode.h"

namespace Game {

// One burst of coins for an amount of money: spawns them around a point, scatters them, and
// reports each arrival at the target with its share of the amount.
class CoinSpawner : public engine::Behaviour {
public:
    // Total amount, amount per coin, first coin of this spawner's life, is-player.
    engine::Event<std::int64_t, std::int64_t, bool, bool> OnCoinReached;
    // The number of coins of the burst.
    engine::Event<std::int64_t> OnAllCoinsReached;

    // Flies the coins of later bursts to a transform in the world.
    void Initialize(bool isPlayer);
    // Ends when every coin of the burst has arrived; moneyAmount is the number of coins wanted.
    engine::Routine SpawnCoinsAtPosition(std::int32_t addMoney, engine::Vector3 centerPosition,
                                         std::int32_t moneyAmount);
    engine::Routine SpawnCoinsAtPosition(std::int32_t addMoney, engine::Vector3 centerPosition,
                                         std::int32_t moneyAmount, engine::Transform* targetTransform);
    void SetRandomSpawnPosition(const engine::Vector3& min, const engine::Vector3& max);
    void CleanupCoins();

    bool IsAllCoinsReached() const { return _isAllCoinsReached; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine SpawnCoinsInternal(std::int32_t addMoney, engine::Vector3 centerPosition, std::int32_t coinCount,
                                       engine::Ref<engine::Transform> targetTransform);
    void SpawnCoin(const engine::Vector3& centerPosition, engine::Transform* physicsRoot,
                   engine::Transform* targetTransform);
    void OnCoinReachedHandler(CoinController* coin);
    void CompleteBurst(std::int64_t coinCount);
    bool AreAllCoinsCompleted() const;

    std::shared_ptr<CoinController> _coinPrefab;
    std::int32_t _maxCoinCount = 30;
    float _spawnDelay = 0.05f;
    engine::Vector3 _minRandomSpawnPosition;
    engine::Vector3 _maxRandomSpawnPosition;
    float _minRandomScale = 1.0f;
    float _maxRandomScale = 1.0f;
    engine::Ref<engine::Camera> _gameCamera;
    engine::Ref<engine::Canvas> _uiCanvas;
    engine::Ref<engine::RectTransform> _coinUITarget;
    engine::Ref<SoundPlayer> _coinSoundPlayer;

    std::vector<engine::Ref<CoinController>> _coinControllers;
    std::int32_t _currentAddMoney = 0;
    bool _firstCoinReached = false;
    CoinMoveMode _currentMoveMode = CoinMoveMode::UI;
    bool _isAllCoinsReached = false;
    bool _isPlayer = false;
};

} // namespace Game
