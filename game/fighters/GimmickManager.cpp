/*
 * Collects a level's gimmicks and passes fight, pause and update calls on to them. Initialize must
 * come first, as it fills the lists and keeps the reinforcement data that later spawns need. In
 * each physics step the spawners go first and their new gimmicks are adopted, then every living
 * gimmick is stepped. The spawned and broken lists describe only the latest step.
 */
#include "game/fighters/GimmickManager.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/GimmickSpawner.h"
#include "game/flow/StageController.h"

namespace Game {

// Entries are not removed when a gimmick is destroyed, so dead references are skipped here. The
// callback must not add to _gimmicks: growing the vector would invalidate the iterators.
template <class F>
void GimmickManager::EachGimmickBackwards(F&& f) const
{
    for (auto gimmick = _gimmicks.rbegin(); gimmick != _gimmicks.rend(); ++gimmick) {
        if (gimmick->IsAlive()) {
            f(**gimmick);
        }
    }
}

void GimmickManager::Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement,
                                StageController* stageController, SoundController* /*soundController*/)
{
    _reinforcementDataScriptableObject = reinforcement;
    for (GimmickSpawner* spawner : GetComponentsInChildren<GimmickSpawner>(true)) {
        spawner->Initialize(GetTransform(), reinforcement);
        _gimmickSpawners.emplace_back(spawner);
    }
    std::vector<GimmickBase*> found = GetComponentsInChildren<GimmickBase>(true);
    if (stageController != nullptr) {
        const std::vector<GimmickBase*> staged = stageController->GetComponentsInChildren<GimmickBase>(true);
        found.insert(found.end(), staged.begin(), staged.end());
    }
    for (GimmickBase* gimmick : found) {
        // The manager's and the stage's searches can return the same gimmick, which would then be
        // initialized and stepped twice. Finding A, B and then B, C leaves A, B, C.
        if (std::find(_gimmicks.begin(), _gimmicks.end(), engine::Ref<GimmickBase>(gimmick)) == _gimmicks.end()) {
            _gimmicks.emplace_back(gimmick);
        }
    }
    for (const engine::Ref<GimmickBase>& gimmick : _gimmicks) {
        gimmick->Initialize(reinforcement);
    }
}

void GimmickManager::StartFight()
{
    for (auto spawner = _gimmickSpawners.rbegin(); spawner != _gimmickSpawners.rend(); ++spawner) {
        if (spawner->IsAlive()) {
            (*spawner)->StartFight();
        }
    }
    EachGimmickBackwards([](GimmickBase& gimmick) { gimmick.StartFight(); });
}

void GimmickManager::StopFight()
{
    for (auto spawner = _gimmickSpawners.rbegin(); spawner != _gimmickSpawners.rend(); ++spawner) {
        if (spawner->IsAlive()) {
            (*spawner)->StopFight();
        }
    }
    EachGimmickBackwards([](GimmickBase& gimmick) { gimmick.StopFight(); });
}

void GimmickManager::ManualFixedUpdate()
{
    _spawnedGimmicks.clear();
    _brokenGimmicks.clear();
    for (auto spawner = _gimmickSpawners.rbegin(); spawner != _gimmickSpawners.rend(); ++spawner) {
        if (spawner->IsAlive()) {
            (*spawner)->ManualFixedUpdate();
            // Adoption comes before the gimmick pass, so a new gimmick is stepped in the same
            // physics step, and ahead of older ones because the pass runs from the end of the
            // list.
            AdoptSpawned(**spawner);
        }
    }
    EachGimmickBackwards([this](GimmickBase& gimmick) {
        gimmick.ManualFixedUpdate();
        if (gimmick.OnBrokenFlag()) {
            _brokenGimmicks.emplace_back(&gimmick);
        }
    });
}

void GimmickManager::AdoptSpawned(GimmickSpawner& spawner)
{
    auto& queue = spawner.SpawnedGimmicks();
    while (!queue.empty()) {
        // Copied out because pop destroys the queue's own element. Dead entries are popped as
        // well, so the queue always drains.
        const engine::Ref<GimmickBase> gimmick = queue.front();
        queue.pop();
        if (!gimmick.IsAlive()) {
            continue;
        }
        gimmick->Initialize(_reinforcementDataScriptableObject);
        _gimmicks.push_back(gimmick);
        _spawnedGimmicks.push_back(gimmick);
    }
}

void GimmickManager::ManualUpdate(bool isPaused)
{
    EachGimmickBackwards([isPaused](GimmickBase& gimmick) {
        // Gimmicks are updated even while paused. Pause or Resume is repeated every frame, so both
        // have to tolerate repeated calls, and a direct call to the manager's Pause lasts only
        // until the next update with isPaused false.
        gimmick.ManualUpdate();
        if (isPaused) {
            gimmick.Pause();
        } else {
            gimmick.Resume();
        }
    });
}

void GimmickManager::Pause()
{
    EachGimmickBackwards([](GimmickBase& gimmick) { gimmick.Pause(); });
}

void GimmickManager::Resume()
{
    EachGimmickBackwards([](GimmickBase& gimmick) { gimmick.Resume(); });
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickManager);
