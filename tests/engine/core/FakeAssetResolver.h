/*
 * Stands in for packaged resources in tests by keeping assets in an in-memory map, shared between
 * the resolver and whoever loads them.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/AssetResolver.h"

namespace engine::test {

// Packaged resources as a map from path to asset.
class FakeAssetResolver : public AssetResolver {
public:
    template <class T>
    T& Add(const std::string& path)
    {
        // The map keeps shared ownership, so the returned reference stays valid until the entry is
        // replaced or the resolver goes away.
        auto asset = std::make_shared<T>();
        assets_[path] = asset;
        return *asset;
    }

    void Add(const std::string& path, std::shared_ptr<Object> asset) { assets_[path] = std::move(asset); }

    // The requested type is ignored: an unknown path gives null, but an asset of another type is
    // returned as it is.
    std::shared_ptr<Object> Load(std::string_view path, const std::type_info&) override
    {
        const auto found = assets_.find(std::string(path));
        return found == assets_.end() ? nullptr : found->second;
    }

    std::string PathOf(const Object& asset) const override
    {
        // Compares addresses, not contents, so an equal copy of an asset has no path.
        for (const auto& [path, candidate] : assets_) {
            if (candidate.get() == &asset) {
                return path;
            }
        }
        return "";
    }

private:
    std::map<std::string, std::shared_ptr<Object>> assets_;
};

} // namespace engine::test
