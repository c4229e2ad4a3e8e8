#pragma once

namespace engine {

// StopEmitting lets the live particles finish; StopEmittingAndClear removes them at once.
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

} // namespace engine
