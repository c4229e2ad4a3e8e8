#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

// Switches scene objects on and off on their own schedules of game time.
class GimmickEnableDisable : public engine::Behaviour {
public:
    // One object's schedule: after enableDelay, on for activeDuration, off for intervalDelay,
    // and again.
    class ControlledGameObject {
    public:
        engine::Ref<engine::GameObject> target;
        bool initialActive = true;
        float enableDelay = 0.0f;
        float activeDuration = 5.0f;
        float intervalDelay = 5.0f;

        void Fields(engine::FieldVisitor& v)
        {
            v.Field("target", target);
            v.Field("initialActive", initialActive);
            v.Field("enableDelay", enableDelay);
            v.Field("activeDuration", activeDuration);
            v.Field("intervalDelay", intervalDelay);
        }
    };

    std::vector<ControlledGameObject> gameObjects;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static engine::Routine CoCycle(ControlledGameObject entry);
};
