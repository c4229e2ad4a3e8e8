#pragma once

#include "engine/core/Vector3.h"
#include "game/fighters/GimmickBase.h"

// A gimmick that moves from where it starts along a direction, back and forth or, without
// ping-pong, in a loop that jumps back to the start.
class GimmickMove : public Game::GimmickBase {
public:
    engine::Vector3 moveDirection{1.0f, 0.0f, 0.0f};
    float moveDistance = 5.0f;
    float moveSpeed = 2.0f;
    bool pingPong = true;
    engine::Vector3 startPosition;
    // Authored data that nothing reads.
    bool movingForward = true;

    void Initialize(const std::shared_ptr<Game::ReinforcementDataScriptableObject>& reinforcement) override;
    void ManualFixedUpdate() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    // The offset along the direction at travel t, and the loop it is in.
    float Offset(float t) const;
    int Cycle(float t) const;

    float _elapsedTime = 0.0f;
};
