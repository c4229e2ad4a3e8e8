#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetResolver.h"

namespace engine {
class DataAsset;
class GameObject;
class Image;
class Material;
class Mesh;
} // namespace engine

namespace fighters {

// What the generator makes, by resource path: held so that content refers to it by that path,
// and written below Resources/ of the output root. Every path written is remembered, so the
// same file is never written twice.
class FighterAssets : public engine::AssetResolver {
public:
    explicit FighterAssets(std::filesystem::path outputRoot);

    std::shared_ptr<engine::Object> Load(std::string_view path, const std::type_info& wanted) override;
    std::string PathOf(const engine::Object& asset) const override;
    // An asset written before, as its own type.
    template <class T>
    std::shared_ptr<T> Get(const std::string& path)
    {
        return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }

    void WriteMesh(const std::string& path, std::shared_ptr<engine::Mesh> mesh);
    void WriteMaterial(const std::string& path, std::shared_ptr<engine::Material> material);
    void WritePng(const std::string& path, const engine::Image& image);
    // A data asset given as its file text; read back so that content can refer to it.
    void WriteDataAsset(const std::string& path, const std::string& text);
    // A data asset made in code, written without indentation.
    void WriteDataAsset(const std::string& path, const engine::DataAsset& asset);
    // Compact: fields left as a fresh component has them are left out. Read back, so that
    // content can refer to it.
    void WriteTemplate(const std::string& path, const engine::GameObject& root);
    // An authored asset that generated content refers to by its path; held, never written.
    void Hold(const std::string& path, std::shared_ptr<engine::Object> asset);

    // Resource paths of the files written, with their extensions, in writing order.
    const std::vector<std::string>& Written() const { return written_; }

private:
    void WriteFile(const std::string& relative, std::string_view bytes);
    std::filesystem::path File(const std::string& relative) const;

    std::filesystem::path resources_;
    std::map<std::string, std::shared_ptr<engine::Object>, std::less<>> assets_;
    std::vector<std::string> written_;
};

} // namespace fighters
