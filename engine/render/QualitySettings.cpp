/*
 * Keeps the quality levels and the active index in one process-wide state, created on first use
 * with a single default level. The setters throw on bad input before changing anything, which
 * keeps the list non-empty and the index inside it; the pipeline accessors index without a check
 * on the strength of that.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/ProgrammingError.h"
#include "engine/render/RenderPipelineAsset.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

struct QualityState {
    std::vector<QualityLevel> levels;
    std::size_t active = 0;
};

QualityState& State()
{
    // Never freed: assets held here may outlive the object registry at exit.
    static auto* state = [] {
        auto* fresh = new QualityState();
        auto asset = std::make_shared<RenderPipelineAsset>();
        asset->name = "Default";
        fresh->levels.push_back({"Default", std::move(asset)});
        return fresh;
    }();
    return *state;
}

} // namespace

const std::vector<QualityLevel>& QualitySettings::Levels()
{
    return State().levels;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels)
{
    if (levels.empty()) {
        throw ProgrammingError("the quality settings need at least one level");
    }
    QualityState& state = State();
    state.levels = std::move(levels);
    // The check for an empty list must come first, or size() - 1 would wrap round. With level 3
    // active and two new levels, level 1 becomes active.
    state.active = std::min(state.active, state.levels.size() - 1);
}

std::vector<std::string> QualitySettings::names()
{
    std::vector<std::string> names;
    for (const QualityLevel& level : Levels()) {
        names.push_back(level.name);
    }
    return names;
}

int QualitySettings::GetQualityLevel()
{
    return static_cast<int>(State().active);
}

void QualitySettings::SetQualityLevel(int index)
{
    QualityState& state = State();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= state.levels.size()) {
        throw ProgrammingError("quality level " + std::to_string(index) + " does not exist; there are " +
                               std::to_string(state.levels.size()));
    }
    state.active = static_cast<std::size_t>(index);
}

// The reference points into the level list, so SetLevels leaves it dangling; copy the pointer to
// keep the asset.
const std::shared_ptr<RenderPipelineAsset>& QualitySettings::renderPipeline()
{
    return State().levels[State().active].renderPipeline;
}

void QualitySettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset)
{
    State().levels[State().active].renderPipeline = std::move(asset);
}

} // namespace engine
