/*
 * Keeps loaded assets in a map keyed by file, each with the resource path it was loaded by.
 * Finding by file is a map lookup, while Remove and PathOf start from the asset and go through the
 * entries comparing addresses. Sharing is judged by the shared_ptr's use count, so a caller's own
 * copy keeps an asset in the cache.
 */
#include "engine/assets/ResourceCache.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ResourceFile.h"

namespace engine {

std::shared_ptr<Object> ResourceCache::Find(const std::filesystem::path& file) const
{
    const auto found = entries_.find(file);
    return found == entries_.end() ? nullptr : found->second.asset;
}

void ResourceCache::Add(const ResourceFile& file, std::shared_ptr<Object> asset)
{
    entries_[file.file] = Entry{file.path, std::move(asset)};
}

bool ResourceCache::Remove(const Object& asset)
{
    const auto found = FindAsset(asset);
    if (found == entries_.end()) {
        return false;
    }
    // Freed after the erase, so whatever its destruction does finds the cache consistent.
    const std::shared_ptr<Object> released = found->second.asset;
    entries_.erase(found);
    return true;
}

std::string ResourceCache::PathOf(const Object& asset) const
{
    const auto found = FindAsset(asset);
    return found == entries_.end() ? "" : found->second.path;
}

std::size_t ResourceCache::ReleaseUnused()
{
    std::size_t total = 0;
    while (true) {
        // Holds the pass's assets until the walk over the map is done, then frees them before the
        // next pass. If only a material holds a texture, pass one frees the material, pass two the
        // texture, and pass three finds nothing and returns 2.
        std::vector<std::shared_ptr<Object>> released;
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (entry->second.asset.use_count() == 1) {
                released.push_back(std::move(entry->second.asset));
                entry = entries_.erase(entry);
            } else {
                ++entry;
            }
        }
        if (released.empty()) {
            return total;
        }
        total += released.size();
    }
}

ResourceCache::Entries::const_iterator ResourceCache::FindAsset(const Object& asset) const
{
    return std::find_if(entries_.begin(), entries_.end(),
                        [&asset](const auto& entry) { return entry.second.asset.get() == &asset; });
}

} // namespace engine
