#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class GimmickBase;
class GimmickSpawner;
class ReinforcementDataScriptableObject;
class SoundController;
class StageController;

// Owns a level's gimmicks and spawners: the level initializes it, starts and stops the fight
// through it and steps it; after each physics step it reads what was spawned and what broke.
class GimmickManager : public engine::Behaviour {
public:
    using GimmickList = std::vector<engine::Ref<GimmickBase>>;

    // The sound controller is not kept.
    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement,
                    StageController* stageController, SoundController* soundController);
    void StartFight();
    void StopFight();
    void ManualFixedUpdate();
    void ManualUpdate(bool isPaused);
    void Pause();
    void Resume();

    const GimmickList& Gimmicks() const { return _gimmicks; }
    const GimmickList& CurrentSpawnedGimmicks() const { return _spawnedGimmicks; }
    const GimmickList& CurrentBrokenGimmicks() const { return _brokenGimmicks; }

private:
    void AdoptSpawned(GimmickSpawner& spawner);
    // Every living gimmick, from the last to the first.
    template <class F>
    void EachGimmickBackwards(F&& f) const;

    GimmickList _gimmicks;
    std::vector<engine::Ref<GimmickSpawner>> _gimmickSpawners;
    GimmickList _spawnedGimmicks;
    GimmickList _brokenGimmicks;
    std::shared_ptr<ReinforcementDataScriptableObject> _reinforcementDataScriptableObject;
};

} // namespace Game
