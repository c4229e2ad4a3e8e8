#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/FrameLoop.h"

namespace engine::test {

// A frame loop that steps the particle systems where the application does, a fixed seed, and
// effects made from JSON templates as the game makes them.
class EffectStage {
public:
    // A power of two, so lifetimes made of whole frames run out exactly.
    static constexpr double kFrameStep = 1.0 / 64.0;

    EffectStage()
    {
        Random::InitState(7);
        loop_.AnimationHook().Subscribe(&ParticleSystem::StepAll);
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            realTime_ += kFrameStep;
            loop_.RunFrame(kFrameStep, realTime_);
        }
    }

    // A live copy of the template the JSON describes.
    GameObject* Effect(const std::string& json)
    {
        templates_.push_back(Template::Read(json, "Effects/Test.json", nullptr));
        return Instantiate(*templates_.back());
    }

private:
    FrameLoop loop_;
    double realTime_ = 0.0;
    std::vector<std::unique_ptr<Template>> templates_;
};

} // namespace engine::test
