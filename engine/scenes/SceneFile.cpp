/*
 * Builds a scene from its JSON file in two steps. BuildInto finds, reads and parses the file;
 * Build then fills the environment and creates the objects, noting each root with its wanted
 * active state in roots_, which Activate later applies. Bad content is thrown as ContentError and
 * caught in BuildInto, which undoes what was built and answers false.
 */
#include "engine/scenes/SceneFile.h"

#include <set>

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/AssetReferences.h"
#include "engine/core/ContentError.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Destroy.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateReader.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/core/ActiveSceneScope.h"

namespace engine {

namespace {

void LoadSky(SceneEnvironment& environment, const std::string& source)
{
    if (environment.skyboxMaterial.empty()) {
        return;
    }
    environment.skybox = Resources::Load<Material>(environment.skyboxMaterial);
    // A missing sky is logged but does not fail the load.
    if (!environment.skybox) {
        Log::Error(source + ": there is no sky material \"" + environment.skyboxMaterial +
                   "\"; cameras clear to their background colour");
    }
}

} // namespace

bool SceneFile::BuildInto(Scene& scene)
{
    const std::string& name = scene.Name();
    // The name becomes part of a path, so it is checked before the path is put together.
    if (const std::string problem = AssetPath::Problem(name); !problem.empty()) {
        Log::Error("cannot load the scene \"" + name + "\": " + problem);
        return false;
    }
    const std::string source = "Scenes/" + name + ".json";
    try {
        const std::optional<std::filesystem::path> file = ContentRoots::Find(source);
        if (!file) {
            Log::Error("cannot load the scene \"" + name + "\": neither content root holds " + source);
            return false;
        }
        const TextReadResult read = Files::ReadAllText(*file);
        if (!read.succeeded) {
            Log::Error("cannot read the scene " + source + ": " + read.error);
            return false;
        }
        Build(JsonText::Parse(read.contents, source), source, scene);
    } catch (const ContentError& error) {
        Log::Error(std::string("cannot load the scene ") + error.what());
        // If the third root is bad, the first two are already built and listed here. They are
        // destroyed at once, so nothing of them is left when the caller sees false.
        for (const auto& root : roots_) {
            DestroyImmediate(root.first.Get());
        }
        roots_.clear();
        scene.heldAssets_.clear();
        return false;
    }
    return true;
}

void SceneFile::Activate() const
{
    const CreationBatch batch;
    for (const auto& [root, active] : roots_) {
        // A root may have been destroyed since it was built, so the reference is tested too.
        if (root && active) {
            root->SetActive(true);
        }
    }
}

void SceneFile::Build(const Json& json, const std::string& source, Scene& scene)
{
    if (!json.is_object()) {
        throw ContentError(source + ": expected an object with \"roots\", found " + JsonValue::Describe(json));
    }
    // The environment is optional; without it the scene keeps the values it has.
    if (const auto environment = json.find("environment"); environment != json.end()) {
        AssetReferences noAssets(nullptr, scene.heldAssets_);
        std::set<std::string> warned;
        JsonFieldReader(source + ": environment", "engine::SceneEnvironment", noAssets, warned)
            .Read(*environment, scene.Environment());
        // Must follow the read, which fills in the material's path.
        LoadSky(scene.Environment(), source);
    }
    const auto roots = json.find("roots");
    // An empty array passes and gives a scene without objects; a missing one is an error.
    if (roots == json.end() || !roots->is_array()) {
        throw ContentError(source + ": expected \"roots\" to be an array of objects");
    }
    const ActiveSceneScope active(scene);
    for (const Json& root : *roots) {
        const TemplateReader::Result built = TemplateReader(source, &Resources::Assets(), scene.heldAssets_).Read(root);
        roots_.emplace_back(built.root, built.rootActive);
    }
}

} // namespace engine
