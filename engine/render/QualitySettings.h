#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderPipelineAsset;

// One preset of the quality settings.
struct QualityLevel {
    std::string name;
    // Null: drawn without scaling, anti-aliasing or opaque texture.
    std::shared_ptr<RenderPipelineAsset> renderPipeline;
};

// The quality presets and the active one, whose render pipeline asset frames are drawn with.
// By default there is one level, "Default", with an asset of default settings.
class QualitySettings {
public:
    static const std::vector<QualityLevel>& Levels();
    // An empty list is a programming error; the active level stays where it was, or becomes
    // the last one when it was past the new end.
    static void SetLevels(std::vector<QualityLevel> levels);
    static std::vector<std::string> names();

    static int GetQualityLevel();
    // An index outside the levels is a programming error.
    static void SetQualityLevel(int index);

    // The active level's asset.
    static const std::shared_ptr<RenderPipelineAsset>& renderPipeline();
    // Gives the active level this asset.
    static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);
};

} // namespace engine
