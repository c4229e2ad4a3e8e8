#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/fighters/GimmickBehaviour.h"

namespace Game {

class ExecutorBehaviour;

// A gimmick part that runs effect executors: its templates, placed under the level's physics
// root, and the ones already in the gimmick's template.
class GimmickHookBase : public GimmickBehaviour {
public:
    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement) override;
    void Execute() override;
    void Pause() override;
    void Resume() override;
    void ManualUpdate() override;
    void ManualFixedUpdate() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    template <class F>
    void EachExecutor(F&& f) const;

    std::vector<engine::Ref<ExecutorBehaviour>> _executorBehaviourPrefabs;
    std::vector<engine::Ref<ExecutorBehaviour>> _executorBehavioursPlaced;
    std::vector<engine::Ref<ExecutorBehaviour>> _executorBehaviours;
};

} // namespace Game
