/*
 * Turns resource paths into shared assets, at once or over several frames. Both ways try the
 * builtins first, then Locate picks a file and the cache is asked before the file is read. Load
 * reads the file on the spot, while LoadAsync queues a request under the file's path and
 * FinishLoad serves the whole queue when the bytes arrive. Both end in Decode, which fills the
 * cache, and in Checked, which compares the asset with the type asked for. The cache, the pending
 * reads and the set of files being decoded sit in one State without a lock, hence the main thread
 * rule.
 */
#include "engine/assets/Resources.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/assets/BuiltinAssets.h"
#include "engine/assets/ContentRoots.h"
#include "engine/assets/DeferredOperation.h"
#include "engine/assets/ResourceCache.h"
#include "engine/assets/ResourceFile.h"
#include "engine/assets/ResourceKind.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/AsyncFileIO.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Each request keeps its own type, because callers may wait for the same file while asking for
// different types; one can get the asset and another null.
struct WaitingRequest {
    std::shared_ptr<ResourceRequest> request;
    AssetType type;
};

struct PendingLoad {
    ResourceFile file;
    std::vector<WaitingRequest> waiting;
};

struct State {
    ResourceCache cache;
    // Asynchronous reads under way, one per file, with every request waiting for it.
    std::map<std::filesystem::path, PendingLoad> pending;
    // Files being decoded now, so an asset that refers to itself is refused.
    std::set<std::filesystem::path> decoding;
};

// Never freed: assets left at exit stay valid while other statics go away.
State& Loaded()
{
    static auto* state = new State();
    return *state;
}

// Content files name their assets through the resource layer; the caller checks the type.
class ResourceResolver final : public AssetResolver {
public:
    std::shared_ptr<Object> Load(std::string_view path, const std::type_info& wanted) override
    {
        // The wanted type still limits which kinds of file are looked at, but the check on the
        // finished asset accepts anything, so a mismatch is left to the caller to find.
        return Resources::Load(path, AssetType{wanted, [](const Object&) { return true; }});
    }
    std::string PathOf(const Object& asset) const override { return Resources::PathOf(asset); }
};

void Fail(const std::string& message) { Log::Error("Resources: " + message); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Throws ContentError when both content roots hold the file.
std::optional<ResourceFile> FindFile(std::string_view path, const ResourceKind& kind)
{
    for (const std::string& extension : kind.extensions) {
        // Source() names the file below the roots, from the path and the extension, so it works
        // before the location on disk is known; that is filled in once a root has it.
        ResourceFile file{std::string(path), extension, {}, &kind};
        if (std::optional<std::filesystem::path> found = ContentRoots::Find(file.Source())) {
            file.file = std::move(*found);
            return file;
        }
    }
    return std::nullopt;
}

// Looks through all the kinds to give a better reason than "there is no resource". If only
// ui/title.png exists and a text asset is asked for, the message says that ui/title is a texture.
// FindFile can throw here too, so the call must stay inside Locate's try block.
void FailNotFound(std::string_view path, const AssetType& type)
{
    for (const ResourceKind& kind : ResourceKind::All()) {
        if (FindFile(path, kind)) {
            Fail(Quoted(path) + " is " + std::string(kind.name) + ", not a " + TypeRegistry::NameOf(type.type));
            return;
        }
    }
    Fail("there is no resource " + Quoted(path));
}

// The file that holds `path` as `type`; the reason is logged when there is none.
std::optional<ResourceFile> Locate(std::string_view path, const AssetType& type)
{
    // The path is checked before it gets near the file system, so a refused one is never looked
    // up.
    if (const std::string problem = AssetPath::Problem(path); !problem.empty()) {
        Fail("refused the path " + Quoted(path) + ": " + problem);
        return std::nullopt;
    }
    // Tells two failures apart: no file for a type that some kind gives, and a type that no kind
    // gives, for which no file could ever be found.
    bool anyKind = false;
    try {
        for (const ResourceKind& kind : ResourceKind::All()) {
            if (kind.gives(type.type)) {
                anyKind = true;
                if (std::optional<ResourceFile> file = FindFile(path, kind)) {
                    return file;
                }
            }
        }
        if (anyKind) {
            FailNotFound(path, type);
        }
    } catch (const ContentError& error) {
        Fail(error.what());
        return std::nullopt;
    }
    if (!anyKind) {
        Fail("no kind of resource is a " + TypeRegistry::NameOf(type.type) + " (asked for " + Quoted(path) + ")");
    }
    return std::nullopt;
}

std::shared_ptr<Object> Decode(const ResourceFile& file, std::span<const std::uint8_t> bytes)
{
    State& state = Loaded();
    // The set holds the files on the current chain of nested loads. If material A names itself,
    // reading A calls Load for A again; it is not cached yet, so it gets here a second time, the
    // insert fails and the inner load gives null instead of recursing without end. Two assets that
    // share a third are not refused, since the third has left the set by the time it is asked for
    // again.
    if (!state.decoding.insert(file.file).second) {
        Fail(file.Source() + " refers to itself through the assets it names");
        return nullptr;
    }
    std::shared_ptr<Object> asset;
    try {
        asset = file.kind->read(bytes, file);
    } catch (const std::exception& error) {
        Fail("cannot load " + file.Source() + ": " + error.what());
    }
    // Must happen after a caught failure as well as after success, or the next load of this file
    // would be refused as referring to itself.
    state.decoding.erase(file.file);
    // A failed read leaves nothing in the cache, so the next load of the path tries the file
    // again.
    if (asset) {
        state.cache.Add(file, asset);
    }
    return asset;
}

std::shared_ptr<Object> ReadNow(const ResourceFile& file)
{
    if (std::shared_ptr<Object> cached = Loaded().cache.Find(file.file)) {
        return cached;
    }
    const BytesReadResult read = Files::ReadAllBytes(file.file);
    if (!read.succeeded) {
        Fail("cannot read " + file.Source() + ": " + read.error);
        return nullptr;
    }
    return Decode(file, read.contents);
}

// The asset when it is of the type asked for; otherwise null, and the mismatch is logged.
std::shared_ptr<Object> Checked(std::shared_ptr<Object> asset, const ResourceFile& file, const AssetType& type)
{
    // A null asset passes through without a message, as its failure was logged earlier. The asset
    // stays cached on a mismatch, so a later load with the right type can still have it.
    if (asset && !type.isInstance(*asset)) {
        // typeid on a reference to a polymorphic object gives its dynamic type, so the message
        // names the real class and not Object.
        const Object& found = *asset;
        Fail(Quoted(file.path) + " is a " + TypeRegistry::NameOf(typeid(found)) + ", not a " +
             TypeRegistry::NameOf(type.type));
        return nullptr;
    }
    return asset;
}

std::shared_ptr<Object> CheckedBuiltin(std::shared_ptr<Object> asset, std::string_view path, const AssetType& type)
{
    // A builtin has no file or kind; Checked reads only the path from this stand-alone entry, so
    // the null kind is never followed.
    return Checked(std::move(asset), ResourceFile{std::string(path), "", {}, nullptr}, type);
}

} // namespace

// The template overload casts the result statically, so it relies on the type check made here.
std::shared_ptr<Object> Resources::Load(std::string_view path, const AssetType& type)
{
    if (std::shared_ptr<Object> builtin = BuiltinAssets::Find(path)) {
        return CheckedBuiltin(std::move(builtin), path, type);
    }
    const std::optional<ResourceFile> file = Locate(path, type);
    return file ? Checked(ReadNow(*file), *file, type) : nullptr;
}

void Resources::FinishLoad(const AsyncFileRequest& read)
{
    State& state = Loaded();
    // The read is matched to its requests by path alone, so it must carry the same path that
    // LoadAsync used as the key.
    const auto found = state.pending.find(read.Path());
    if (found == state.pending.end()) {
        return;
    }
    // The entry is taken out before decoding, which may load further assets through this layer. A
    // request made from then on finds the asset in the cache or starts a read of its own, and
    // never joins a list that is already being served.
    const PendingLoad load = std::move(found->second);
    state.pending.erase(found);
    // A synchronous load may have got there first.
    std::shared_ptr<Object> asset = state.cache.Find(load.file.file);
    if (!asset && !read.Succeeded()) {
        Fail("cannot read " + load.file.Source() + ": " + read.Error());
    } else if (!asset) {
        asset = Decode(load.file, read.Bytes());
    }
    // Requests are completed on failure too, with null, so that nobody waits forever.
    for (const WaitingRequest& waiting : load.waiting) {
        waiting.request->Complete(Checked(asset, load.file, waiting.type));
    }
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const AssetType& type)
{
    auto request = std::make_shared<ResourceRequest>(std::string(path));
    if (std::shared_ptr<Object> builtin = BuiltinAssets::Find(path)) {
        request->Complete(CheckedBuiltin(std::move(builtin), path, type));
        return request;
    }
    const std::optional<ResourceFile> file = Locate(path, type);
    if (!file) {
        request->Complete(nullptr);
        return request;
    }
    State& state = Loaded();
    if (std::shared_ptr<Object> cached = state.cache.Find(file->file)) {
        request->Complete(Checked(std::move(cached), *file, type));
        return request;
    }
    // An entry that exists already is left as it is, so a second request for the file joins the
    // first one's list and only the first starts a read: three requests, one read, three
    // completions.
    const auto [pending, isFirst] = state.pending.try_emplace(file->file, PendingLoad{*file, {}});
    // Queued before the read starts, so the request is in the list whenever the completion comes.
    pending->second.waiting.push_back(WaitingRequest{request, type});
    if (isFirst) {
        AsyncFileIO::ReadBytes(file->file, &Resources::FinishLoad);
    }
    return request;
}

void Resources::UnloadAsset(const Object* asset)
{
    if (asset != nullptr) {
        Loaded().cache.Remove(*asset);
    }
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets()
{
    // The cache is examined when the operation runs, not now, so an asset that someone takes hold
    // of in between is kept.
    return DeferredOperation::Schedule([] { Loaded().cache.ReleaseUnused(); });
}

std::string Resources::PathOf(const Object& asset)
{
    std::string path = Loaded().cache.PathOf(asset);
    return path.empty() ? BuiltinAssets::PathOf(asset) : path;
}

AssetResolver& Resources::Assets()
{
    static auto* resolver = new ResourceResolver();
    return *resolver;
}

void Resources::PumpAsync()
{
    // Loads finish first, so a release that runs in the same call sees the cache with their assets
    // in it.
    AsyncFileIO::PumpCompletions();
    DeferredOperation::RunScheduled();
}

} // namespace engine
