#pragma once

namespace engine {

// How AddForce and AddTorque read their vector. Force and Acceleration act over the next step
// (mass-dependent and mass-independent); Impulse and VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace engine
