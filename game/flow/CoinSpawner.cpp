/*
 * Turns an amount of money into a capped number of coins and waits for them to arrive. Both public
 * spawn routines lead to SpawnCoinsInternal, which creates the coins and then polls
 * _isAllCoinsReached once a frame. Arrivals come back through the coins' events to
 * OnCoinReachedHandler, which reports the share and, once no coin is outstanding, ends the burst
 * and destroys the coins. _coinControllers serves both as the divisor for the share and as the
 * list checked for completion.
 */
#include "game/flow/CoinSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Wait.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/TransformUtilities.h"
#include "game/utilities/Vector3Utilities.h"

using Utilities::LoggerProxy;

namespace Game {

// Without this call the mode stays UI, and a transform given to the spawn routine is ignored in
// favour of _coinUITarget.
void CoinSpawner::Initialize(bool isPlayer)
{
    _currentMoveMode = CoinMoveMode::WorldPosition;
    _isPlayer = isPlayer;
    if (_coinSoundPlayer.IsAlive()) {
        _coinSoundPlayer->Initialize();
    }
}

engine::Routine CoinSpawner::SpawnCoinsAtPosition(std::int32_t addMoney, engine::Vector3 centerPosition,
                                                  std::int32_t moneyAmount)
{
    // With no transform, coins in WorldPosition mode have nowhere to fly and shrink where their
    // flight starts.
    co_await SpawnCoinsInternal(addMoney, centerPosition, moneyAmount, {});
}

engine::Routine CoinSpawner::SpawnCoinsAtPosition(std::int32_t addMoney, engine::Vector3 centerPosition,
                                                  std::int32_t moneyAmount, engine::Transform* targetTransform)
{
    co_await SpawnCoinsInternal(addMoney, centerPosition, moneyAmount, engine::Ref<engine::Transform>(targetTransform));
}

// The bounds are offsets from the burst's centre, not positions. They are read as each coin is
// spawned, so a change during the spawn delay still counts.
void CoinSpawner::SetRandomSpawnPosition(const engine::Vector3& min, const engine::Vector3& max)
{
    _minRandomSpawnPosition = min;
    _maxRandomSpawnPosition = max;
}

// The arguments are taken by value because they must outlive the suspension below; the target
// travels as a Ref so that its destruction during the delay can be noticed.
engine::Routine CoinSpawner::SpawnCoinsInternal(std::int32_t addMoney, engine::Vector3 centerPosition,
                                                std::int32_t coinCount, engine::Ref<engine::Transform> targetTransform)
{
    _currentAddMoney = addMoney;
    // The cap limits the coins, not the money: 600 for 50 wanted coins with a cap of 30 gives 30
    // coins worth 20 each.
    const std::int32_t count = std::min(coinCount, _maxCoinCount);
    // No coin would ever arrive to end the burst, and its owner waits for that end.
    if (count <= 0) {
        CompleteBurst(0);
        co_return;
    }
    co_await engine::WaitForSeconds(_spawnDelay);

    engine::Transform* physicsRoot = PhysicsRoot::ResolveTransform();
    // The loop does not suspend, so the whole burst is listed before this routine yields again and
    // the share is divided by the full count.
    for (std::int32_t i = 0; i < count; ++i) {
        SpawnCoin(centerPosition, physicsRoot, targetTransform.Get());
    }
    while (!_isAllCoinsReached) {
        co_await engine::NextFrame();
    }
}

void CoinSpawner::SpawnCoin(const engine::Vector3& centerPosition, engine::Transform* physicsRoot,
                            engine::Transform* targetTransform)
{
    const engine::Vector3 position =
        centerPosition + Utilities::Vector3Utilities::RandomRange(_minRandomSpawnPosition, _maxRandomSpawnPosition);
    const float scale = engine::Random::Range(_minRandomScale, _maxRandomScale);

    CoinController* coin = engine::Instantiate(*_coinPrefab);
    engine::Transform* transform = coin->GetTransform();
    if (physicsRoot != nullptr) {
        Utilities::TransformUtilities::AddLocalIdentity(transform, physicsRoot);
    }
    // Written as a local position, so the centre and its offset are read in the space of the
    // coin's parent.
    transform->SetLocalPosition(position);
    // Has to precede Initialize, which records this scale as the base for the shrink.
    transform->SetLocalScale(engine::Vector3(scale, scale, scale));

    if (_currentMoveMode == CoinMoveMode::WorldPosition) {
        coin->Initialize(targetTransform);
    } else {
        coin->Initialize(_gameCamera.Get(), _uiCanvas.Get(), _coinUITarget.Get());
    }
    // Subscribed and listed before the scatter starts the coin's routine, so no arrival can go
    // unheard or be missing from the count.
    coin->OnReachedTarget.Subscribe(this, &CoinSpawner::OnCoinReachedHandler);
    _coinControllers.emplace_back(coin);
    coin->ScatterCoin();
}

void CoinSpawner::OnCoinReachedHandler(CoinController* coin)
{
    LoggerProxy::Log("[CoinSpawner.OnCoinReachedHandler] Coin reached target: " + coin->Name());
    if (_coinSoundPlayer.IsAlive()) {
        _coinSoundPlayer->Execute();
    }
    coin->OnReachedTarget.Unsubscribe(this, &CoinSpawner::OnCoinReachedHandler);

    // The cast keeps the division signed. The divisor is not zero, as the reporting coin is itself
    // in the list. The division is whole: 100 over 30 coins gives 3.
    const std::int64_t perCoin = _currentAddMoney / static_cast<std::int32_t>(_coinControllers.size());
    LoggerProxy::Log("[CoinSpawner.OnCoinReachedHandler] Delta money added: " + std::to_string(perCoin) +
                     ", delegate count: " + std::to_string(OnCoinReached.Count()));
    OnCoinReached.Raise(_currentAddMoney, perCoin, !_firstCoinReached, _isPlayer);
    _firstCoinReached = true;

    if (AreAllCoinsCompleted()) {
        // The count is taken and announced first, because CleanupCoins empties the list.
        CompleteBurst(static_cast<std::int64_t>(_coinControllers.size()));
        CleanupCoins();
    }
}

void CoinSpawner::CompleteBurst(std::int64_t coinCount)
{
    LoggerProxy::Log("[CoinSpawner.OnCoinReachedHandler] All coins reached target, total count: " +
                     std::to_string(coinCount));
    // Set before the event, so a listener that asks IsAllCoinsReached already gets true.
    _isAllCoinsReached = true;
    OnAllCoinsReached.Raise(coinCount);
}

// A coin destroyed before it arrived never will, so it holds up no burst.
bool CoinSpawner::AreAllCoinsCompleted() const
{
    return std::ranges::all_of(_coinControllers, [](const engine::Ref<CoinController>& coin) {
        return !coin.IsAlive() || coin->IsCompleted();
    });
}

// Unsubscribes before destroying, so a coin removed in mid-flight cannot report an arrival. It
// does not mark the burst as finished; only CompleteBurst does that.
void CoinSpawner::CleanupCoins()
{
    while (!_coinControllers.empty()) {
        if (CoinController* coin = _coinControllers.back().Get()) {
            coin->OnReachedTarget.Unsubscribe(this, &CoinSpawner::OnCoinReachedHandler);
            engine::Destroy(coin->GetGameObject());
        }
        _coinControllers.pop_back();
    }
}

void CoinSpawner::Fields(engine::FieldVisitor& v)
{
    v.Field("_coinPrefab", _coinPrefab);
    v.Field("_maxCoinCount", _maxCoinCount);
    v.Field("_spawnDelay", _spawnDelay);
    v.Field("_minRandomSpawnPosition", _minRandomSpawnPosition);
    v.Field("_maxRandomSpawnPosition", _maxRandomSpawnPosition);
    v.Field("_minRandomScale", _minRandomScale);
    v.Field("_maxRandomScale", _maxRandomScale);
    v.Field("_gameCamera", _gameCamera);
    v.Field("_uiCanvas", _uiCanvas);
    v.Field("_coinUITarget", _coinUITarget);
    v.Field("_coinSoundPlayer", _coinSoundPlayer);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CoinSpawner);
