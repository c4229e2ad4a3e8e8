/*
 * Follows references through JSON content and gathers the faults met on the way. Table and Scene
 * are entry points; Scan goes through a parsed file and passes what it names to Resource, Scene or
 * Sound, which lead back to Scan for files not yet visited. For a JSON resource the order matters:
 * its references are scanned first, which fills failed_, then its text is read without the failed
 * ones, and only a template that reads cleanly is instantiated. The sets visited_ and sounds_ keep
 * each file and sound to one check and end circular references.
 */
#include "ContentWalk.h"

#include <optional>
#include <utility>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/ContentRoots.h"
#include "engine/assets/MaterialFile.h"
#include "engine/assets/ResourceKind.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonText.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Files.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/TemplateByName.h"

namespace ContentTesting {

namespace {

constexpr const char* kLevelTableType = "Game::LevelListScriptableObject";

// The table fields that name a template by its raw name, with where those templates lie.
const std::pair<const char*, const Game::TemplateLocation*> kNamedTemplates[] = {
    {"_uiToolContainerName", &Game::UIToolContainerLocation},
    {"_uiCharacterSkinSelectWindowName", &Game::UICharacterSkinSelectWindowLocation},
    {"_uiWeaponSelectWindowName", &Game::UIWeaponSelectWindowLocation},
    {"_uiUnlockCharacterSkinWindowName", &Game::UIUnlockCharacterSkinWindowLocation},
    {"_uiUnlockIncreaseMoneyWindowName", &Game::UIUnlockIncreaseMoneyWindowLocation},
    {"_uiReinforcementSelectWindowName", &Game::UIReinforcementSelectWindowLocation},
    {"_cameraControllerName", &Game::CameraControllerLocation},
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "Coins/Coin#Game::CoinController" names the file "Coins/Coin".
std::string WithoutComponent(const std::string& reference) { return reference.substr(0, reference.find('#')); }

// Resource passes over these paths without looking for a file.
bool IsBuiltin(const std::string& path) { return path.starts_with("Builtin/") || path.starts_with("Shaders/"); }

// The file below the roots that holds the resource, in the resource layer's order of kinds.
std::optional<std::string> ResourceFile(const std::string& path)
{
    // The first kind and extension with an existing file wins, so the order decides when two files
    // share a path.
    for (const engine::ResourceKind& kind : engine::ResourceKind::All()) {
        for (const std::string& extension : kind.extensions) {
            const std::string file = "Resources/" + path + extension;
            if (engine::ContentRoots::Find(file)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

// Holds for ".mat.json" too, so materials are parsed and scanned like other JSON.
bool IsJson(const std::string& file) { return file.ends_with(".json"); }

// Templates are told from data assets by having no "type" at the top, and materials are ruled out
// by their extension.
bool IsTemplate(const std::string& file, const engine::Json& json)
{
    return !file.ends_with(".mat.json") && json.is_object() && !json.contains("type");
}

// The text of a string value; empty for anything else, which the engine's own read reports.
std::string Text(const engine::Json& json) { return json.is_string() ? json.get<std::string>() : std::string(); }

// A missing key and a value that is not text both give an empty string, which callers take as no
// name.
std::string TextField(const engine::Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() ? Text(*found) : std::string();
}

// Every warning and error logged while it lives becomes a fault.
class FaultCapture {
public:
    explicit FaultCapture(std::vector<std::string>& faults) : faults_(faults) {}
    // A copy would hand over its messages a second time when destroyed.
    FaultCapture(const FaultCapture&) = delete;
    FaultCapture& operator=(const FaultCapture&) = delete;
    ~FaultCapture()
    {
        // The destructor's body runs before log_ is destroyed, so the messages are still there.
        // They reach the list only now, which is why users close a scope before looking at
        // faults_.
        faults_.insert(faults_.end(), log_.errors.begin(), log_.errors.end());
        faults_.insert(faults_.end(), log_.warnings.begin(), log_.warnings.end());
    }

private:
    std::vector<std::string>& faults_;
    engine::test::LogCapture log_;
};

} // namespace

ContentWalk::ContentWalk()
{
    // Declared outside the try block, so what was logged before an exception is still kept.
    const FaultCapture capture(faults_);
    try {
        if (!engine::ProjectSettings::LoadAndApply()) {
            Fault("neither content root holds the project settings");
        }
    } catch (const std::exception& error) {
        Fault(error.what());
    }
}

// No file names the table, so "the game" stands as its user in a fault.
void ContentWalk::Table(const std::string& name) { Resource("the game", "level table", "LevelLists/" + name); }

void ContentWalk::Scene(const std::string& name)
{
    const std::string file = "Scenes/" + name + ".json";
    // Marked before loading, so a scene that leads back to itself is not entered again.
    if (!visited_.insert(file).second) {
        return;
    }
    engine::Json json;
    // Text that cannot be read or parsed gives its fault here, and the engine is not asked to load
    // it.
    if (!Read(file, json)) {
        return;
    }
    {
        // The scope ends before Scan, so this capture holds only the scene's own messages and not
        // those of the resources scanned afterwards.
        const FaultCapture capture(faults_);
        engine::Scene* scene = engine::SceneManager::LoadScene(
            name, {engine::LoadSceneMode::Additive, engine::LocalPhysicsMode::Physics3D});
        if (scene != nullptr) {
            engine::SceneManager::UnloadSceneAsync(scene);
            // Pumped right after the unload request, so work done here still logs into the
            // capture.
            engine::Resources::PumpAsync();
        }
    }
    // "roots" is the field shown for a reference at the very top; deeper ones are shown under
    // their own key.
    Scan(file, json, "roots");
}

void ContentWalk::Sound(const std::string& usedBy, const std::string& name)
{
    // Keyed by the sound alone: one missing clip used by ten files gives one fault, naming the
    // first user met.
    if (!sounds_.insert(name).second) {
        return;
    }
    std::shared_ptr<engine::AudioClip> clip;
    {
        // What the load logs is dropped on purpose, since the fault below also says who uses the
        // sound.
        engine::test::LogCapture quiet;
        clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + name);
    }
    if (!clip) {
        Fault(usedBy + ": the sound " + Quoted(name) + " has no clip Sounds/" + name);
    }
}

std::string ContentWalk::Report() const
{
    std::string report;
    for (const std::string& fault : faults_) {
        report += fault + "\n";
    }
    return report;
}

void ContentWalk::Resource(const std::string& usedBy, const std::string& field, const std::string& reference)
{
    const std::string path = WithoutComponent(reference);
    if (IsBuiltin(path)) {
        return;
    }
    // A missing file is never marked as visited, so each user that names it gets a fault of its
    // own.
    const std::optional<std::string> file = ResourceFile(path);
    if (!file) {
        Fault(usedBy + ": " + field + " names " + Quoted(path) + ", which neither content root holds");
        return;
    }
    // Marked before its contents are scanned, which is what ends a circle of references.
    if (!visited_.insert(*file).second) {
        return;
    }
    if (!IsJson(*file)) {
        // Files that are not JSON are loaded by the engine itself. The inner scope must close
        // before the sizes are compared, as the capture adds its messages on destruction; even a
        // warning marks the path as failed.
        const std::size_t before = faults_.size();
        {
            const FaultCapture capture(faults_);
            engine::Resources::Load<engine::Object>(path);
        }
        if (faults_.size() != before) {
            failed_.insert(path);
        }
        return;
    }
    engine::Json json;
    if (!Read(*file, json)) {
        failed_.insert(path);
        return;
    }
    // What it names is checked first, so that its own read can leave out what fails there.
    Scan(*file, json, "");
    // The scan gets the full text, this read the pruned one, so a broken reference is reported for
    // its own file and not again here.
    if (!ReadsCleanly(*file, WithoutFailed(json))) {
        failed_.insert(path);
    } else if (IsTemplate(*file, json)) {
        InstantiateOnce(*file, path);
    }
}

void ContentWalk::InstantiateOnce(const std::string& file, const std::string& path)
{
    // Loaded before the log capture below begins, so messages of the load are not added as faults
    // of instantiation; ReadsCleanly has already judged the file's text.
    const std::shared_ptr<engine::Template> prototype = engine::Resources::Load<engine::Template>(path);
    if (!prototype) {
        return;
    }
    engine::test::LogCapture log;
    try {
        engine::GameObject* instance = engine::Instantiate(*prototype);
        engine::DestroyImmediate(instance);
    } catch (const std::exception& error) {
        Fault(file + ": instantiated: " + error.what());
    }
    // Collected even after an exception, and prefixed with the file because a message from a new
    // object need not name it.
    for (const auto* messages : {&log.errors, &log.warnings}) {
        for (const std::string& message : *messages) {
            Fault(file + ": instantiated: " + message);
        }
    }
}

// Works from the outside in. With "Coins/Coin" in failed_, an object whose "asset" is
// "Coins/Coin#Game::CoinController" becomes null as a whole, so its other fields go too.
engine::Json ContentWalk::WithoutFailed(const engine::Json& json) const
{
    if (json.is_object() && failed_.contains(WithoutComponent(TextField(json, "asset")))) {
        return nullptr;
    }
    // The changes go into a copy; the caller still needs the untouched JSON.
    engine::Json kept = json;
    if (!kept.is_structured()) {
        return kept;
    }
    for (engine::Json& value : kept) {
        value = WithoutFailed(value);
    }
    return kept;
}

// Reads from text instead of loading by path, because the pruned JSON exists only in memory. The
// kind of file picks the reader.
bool ContentWalk::ReadsCleanly(const std::string& file, const engine::Json& json)
{
    const std::string text = engine::JsonText::Write(json);
    engine::test::LogCapture log;
    bool clean = true;
    try {
        if (file.ends_with(".mat.json")) {
            engine::MaterialFile::Read(text, file, &engine::Resources::Assets());
        } else if (IsTemplate(file, json)) {
            engine::Template::Read(text, file, &engine::Resources::Assets());
        } else {
            engine::DataAsset::Read(text, file, &engine::Resources::Assets());
        }
    } catch (const std::exception& error) {
        Fault(error.what());
        clean = false;
    }
    faults_.insert(faults_.end(), log.errors.begin(), log.errors.end());
    faults_.insert(faults_.end(), log.warnings.begin(), log.warnings.end());
    // Warnings count as faults but do not fail the file: those that name it keep their reference,
    // and a template is still instantiated.
    return clean && log.errors.empty();
}

// Sets json only on success; each way of failing adds one fault and returns false.
bool ContentWalk::Read(const std::string& file, engine::Json& json)
{
    const std::optional<std::filesystem::path> found = engine::ContentRoots::Find(file);
    if (!found) {
        Fault(file + ": neither content root holds it");
        return false;
    }
    const engine::TextReadResult read = engine::Files::ReadAllText(*found);
    if (!read.succeeded) {
        Fault(file + ": " + read.error);
        return false;
    }
    try {
        json = engine::JsonText::Parse(read.contents, file);
    } catch (const std::exception& error) {
        Fault(error.what());
        return false;
    }
    return true;
}

// The field is the nearest key above, kept for every item of an array. For {"_coinPrefab":
// {"asset": "Coins/Coin"}} a fault names _coinPrefab rather than "asset".
void ContentWalk::Scan(const std::string& file, const engine::Json& json, const std::string& field)
{
    if (json.is_array()) {
        for (const engine::Json& item : json) {
            Scan(file, item, field);
        }
        return;
    }
    if (!json.is_object()) {
        return;
    }
    // A table holds some references as raw names outside any "asset" key, so the general search
    // below would miss them.
    if (TextField(json, "type") == kLevelTableType) {
        ScanTableNames(file, json);
    }
    for (const char* key : {"asset", "template"}) {
        if (const std::string reference = TextField(json, key); !reference.empty()) {
            // At the top of a resource there is no key above, so "asset" or "template" itself
            // serves as the field.
            Resource(file, field.empty() ? key : field, reference);
        }
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "_audioFileNames" && value.is_array()) {
            for (const engine::Json& name : value) {
                Sound(file + ": " + key, Text(name));
            }
        } else if (key == "soundName" && !Text(value).empty()) {
            // An empty soundName is passed over as no sound.
            Sound(file + ": " + key, Text(value));
        } else if (key == "_environmentSceneName" && !Text(value).empty()) {
            const std::string scene = Text(value);
            // Checked here so that the fault names the file and field holding the name; Scene
            // would report only the scene's own path, and only on its first visit.
            if (!engine::ContentRoots::Find("Scenes/" + scene + ".json")) {
                Fault(file + ": " + key + " names the scene " + Quoted(scene) + ", which neither content root holds");
            } else {
                Scene(scene);
            }
        }
        // Values handled above are descended into as well; plain text and numbers end at the
        // object check.
        Scan(file, value, key);
    }
}

void ContentWalk::ScanTableNames(const std::string& file, const engine::Json& table)
{
    if (const auto levels = table.find("_levelNames"); levels != table.end() && levels->is_array()) {
        for (const engine::Json& level : *levels) {
            // Turns a raw name into a resource path, such as "Level_9" into "Levels/Level_9".
            Resource(file, "_levelNames", Game::LevelListScriptableObject::ResolveLevelResourcePath(Text(level)));
        }
    }
    // The preview level may be left out, unlike the template names below, where an empty one is a
    // fault.
    if (const std::string preview = TextField(table, "_previewLevelName"); !preview.empty()) {
        Resource(file, "_previewLevelName", Game::LevelListScriptableObject::ResolveLevelResourcePath(preview));
    }
    for (const auto& [key, location] : kNamedTemplates) {
        const std::string name = TextField(table, key);
        if (name.empty()) {
            Fault(file + ": " + key + " names no template");
        } else {
            // The location supplies the folder: "UIToolContainer_v1" becomes
            // "UI/ToolContainers/UIToolContainer_v1".
            Resource(file, key, Game::ResolveTemplatePath(*location, name, true));
        }
    }
}

} // namespace ContentTesting
