#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fighters/FacialExpressionTypes.h"
#include "game/utilities/Timer.h"

namespace Game {

class DestructibleVoxelProxyBlockHead;

// A fighter's face on its head: decides when the expression may change, returns from
// damaged to default after a while and turns dead once the head has come off. The
// variants draw the expression.
class FacialExpressionControllerBase : public engine::Behaviour {
public:
    virtual void Show();
    virtual void Hide();

    void Initialize(bool changeEnabled);
    void ChangeFacialExpression(FacialExpressionTypes facialExpressionType);
    void ChangeDefaultFacialExpression() { ChangeFacialExpression(FacialExpressionTypes::Default); }
    void ChangeDamagedFacialExpression() { ChangeFacialExpression(FacialExpressionTypes::Damaged); }
    void ChangeDeadFacialExpression() { ChangeFacialExpression(FacialExpressionTypes::Dead); }
    void SetEnabledChangeFacialExpression(bool enabled) { _changeFacialExpressionEnabled = enabled; }
    FacialExpressionTypes CurrentFacialExpressionType() const { return _currentFacialType; }

    // Per frame, on the game clock.
    void ManualUpdate();

    void StartChangeDefaultFacialExpressionTimer();
    void StopChangeDefaultFacialExpressionTimer();
    void OnCompletedChangeDefaultFacialExpressionTimer();

    // Shows the next expression in order, past every rule.
    void DebugChangeNextFacialExpression();

    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void ExecChangeFacialExpression(FacialExpressionTypes facialExpressionType);

private:
    engine::Ref<DestructibleVoxelProxyBlockHead> _destructibleVoxelProxyBlockHead;
    float _autoChangeDefaultFacialExpressionDuration = 1.0f;
    FacialExpressionTypes _currentFacialType = FacialExpressionTypes::Default;
    std::unique_ptr<Utilities::Timer> _autoChangeDefaultFacialExpressionTimer;
    bool _changeFacialExpressionEnabled = true;
};

} // namespace Game
