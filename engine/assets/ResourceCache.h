#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

struct ResourceFile;

// The loaded packaged resources, one per file. The cache holds each, as does whoever else
// loaded or references it.
class ResourceCache {
public:
    // Null when the file has not been loaded.
    std::shared_ptr<Object> Find(const std::filesystem::path& file) const;
    void Add(const ResourceFile& file, std::shared_ptr<Object> asset);
    // Lets go of the asset; false when it is not cached.
    bool Remove(const Object& asset);
    // The resource path it was loaded by; empty when it is not cached.
    std::string PathOf(const Object& asset) const;

    // Lets go of every asset that nothing but the cache holds, again and again, since
    // freeing one may leave the assets it referred to unheld. Returns how many went.
    std::size_t ReleaseUnused();
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string path;
        std::shared_ptr<Object> asset;
    };
    using Entries = std::map<std::filesystem::path, Entry>;

    Entries::const_iterator FindAsset(const Object& asset) const;

    Entries entries_;
};

} // namespace engine
