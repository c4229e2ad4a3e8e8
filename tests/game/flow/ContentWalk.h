#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace ContentTesting {

// Loads content the way the game reaches it, from a level table or a scene down to every
// asset, template, scene and sound it names, and keeps every fault found on the way: what the
// engine reports while reading each file (unknown fields, bad values, missing assets, each
// naming its file and field) and every name that leads nowhere, named by the file and field
// that hold it. Every template that reads cleanly is also instantiated once, as the game would,
// and what its objects log on creation counts too. Each file is judged on its own: a reference to a file that fails is read as
// none, so one bad file neither hides the faults of those that name it nor is blamed on them.
class ContentWalk {
public:
    // Applies the project settings (layer names among them) first, as the application does.
    ContentWalk();

    // "LevelLists/<name>" with its levels, windows and fight camera.
    void Table(const std::string& name);
    // "Scenes/<name>", loaded beside the running scenes and unloaded again.
    void Scene(const std::string& name);
    // A sound name the code plays: it must load as a clip from "Sounds/".
    void Sound(const std::string& usedBy, const std::string& name);

    const std::vector<std::string>& Faults() const { return faults_; }
    // Content files read, as their paths below the content roots ("Scenes/EnvironmentA.json").
    const std::set<std::string>& Visited() const { return visited_; }
    // Every fault, one a line.
    std::string Report() const;

private:
    // A resource that `field` of `usedBy` refers to ("Path" or "Path#Type"), loaded and scanned once.
    void Resource(const std::string& usedBy, const std::string& field, const std::string& reference);
    // The file's own faults, read from its text; false when it does not load.
    bool ReadsCleanly(const std::string& file, const engine::Json& json);
    // A clone of the loaded template, made and destroyed at once, with what that logs.
    void InstantiateOnce(const std::string& file, const std::string& path);
    // The text with every reference to a resource that failed on its own set to none.
    engine::Json WithoutFailed(const engine::Json& json) const;
    void Scan(const std::string& file, const engine::Json& json, const std::string& field);
    void ScanTableNames(const std::string& file, const engine::Json& table);
    bool Read(const std::string& file, engine::Json& json);
    void Fault(const std::string& message) { faults_.push_back(message); }

    std::vector<std::string> faults_;
    std::set<std::string> visited_;
    std::set<std::string> sounds_;
    // Resource paths that do not load on their own.
    std::set<std::string> failed_;
};

} // namespace ContentTesting
