#pragma once

namespace engine {

// The stages of a virtual camera's pipeline, in the order they run. Extensions are called
// after each one; Finalize comes after all the others, just before the result is used.
enum class PipelineStage { Body, Aim, Finalize };

} // namespace engine
