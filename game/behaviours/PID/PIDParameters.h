#pragma once

#include "engine/core/FieldVisitor.h"

namespace PIDUtilities {

// The three gains of a PID controller, as tuning assets hold them.
class PIDParameters {
public:
    float Kp = 10.0f;
    float Ki = 1.0f;
    float Kd = 2.0f;

    void Log() const;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Kp", Kp);
        v.Field("Ki", Ki);
        v.Field("Kd", Kd);
    }
};

} // namespace PIDUtilities
