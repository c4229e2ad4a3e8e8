/*
 * Writes generated assets as files below the Resources folder and keeps each one in memory under
 * its resource path, without extension. The write methods go through WriteFile before they store
 * the object, so a failed write leaves the map as it was. Load and PathOf translate between paths
 * and held objects, and the store passes itself as resolver when it writes materials or reads data
 * assets and templates. A reference can therefore be resolved here only if its target was stored
 * earlier.
 */
#include "tools/fighter/FighterAssets.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/assets/MaterialFile.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/PngEncoder.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Mesh.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateWriter.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace fighters {

FighterAssets::FighterAssets(std::filesystem::path outputRoot) : resources_(std::move(outputRoot) / "Resources") {}

std::shared_ptr<engine::Object> FighterAssets::Load(std::string_view path, const std::type_info&)
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    // The wanted type is not compared with the held one, so a caller that casts must know what the
    // path holds.
    const auto found = assets_.find(path);
    return found == assets_.end() ? nullptr : found->second;
}

std::string FighterAssets::PathOf(const engine::Object& asset) const
{
    for (const auto& [path, held] : assets_) {
        // Compares identity, not content: an equal copy is not found, and an object held under two
        // paths yields the first in path order.
        if (held.get() == &asset) {
            return path;
        }
    }
    return "";
}

void FighterAssets::WriteMesh(const std::string& path, std::shared_ptr<engine::Mesh> mesh)
{
    const std::vector<std::uint8_t> bytes = engine::MeshFile::Write(*mesh);
    WriteFile(path + ".mesh", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    assets_[path] = std::move(mesh);
}

void FighterAssets::WriteMaterial(const std::string& path, std::shared_ptr<engine::Material> material)
{
    WriteFile(path + ".mat.json", engine::MaterialFile::Write(*material, path, this));
    assets_[path] = std::move(material);
}

void FighterAssets::WritePng(const std::string& path, const engine::Image& image)
{
    const std::vector<std::uint8_t> bytes = engine::PngEncoder::Encode(image);
    WriteFile(path + ".png", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The texture is made from the image itself, not decoded from the PNG bytes.
    auto texture = std::make_shared<engine::Texture>(image);
    texture->name = path;
    assets_[path] = std::move(texture);
}

void FighterAssets::WriteDataAsset(const std::string& path, const std::string& text)
{
    WriteFile(path + ".json", text);
    assets_[path] = std::shared_ptr<engine::Object>(engine::DataAsset::Read(text, path, this));
}

void FighterAssets::WriteDataAsset(const std::string& path, const engine::DataAsset& asset)
{
    // Parsing and writing again only changes the layout. The object held in the end is the one
    // read from that text, not the asset passed in.
    const engine::Json json = engine::JsonText::Parse(asset.Write(path, this), path);
    WriteDataAsset(path, engine::JsonText::Write(json, engine::JsonText::Style::Compact));
}

void FighterAssets::WriteTemplate(const std::string& path, const engine::GameObject& root)
{
    const engine::Json json = engine::TemplateWriter(root, path, this, engine::TemplateWriter::Mode::Compact).Write(true);
    const std::string text = engine::JsonText::Write(json, engine::JsonText::Style::Compact);
    WriteFile(path + ".json", text);
    // The path refers to a template read from the text, so later changes to the tree passed in do
    // not reach it.
    assets_[path] = std::shared_ptr<engine::Object>(engine::Template::Read(text, path, this));
}

void FighterAssets::Hold(const std::string& path, std::shared_ptr<engine::Object> asset)
{
    // A null entry would look to callers of Load just like a missing one.
    if (asset == nullptr) {
        throw std::runtime_error("there is no authored " + path);
    }
    assets_[path] = std::move(asset);
}

void FighterAssets::WriteFile(const std::string& relative, std::string_view bytes)
{
    // The extension is part of the comparison, so a material and a PNG may share a path on disk,
    // though the map then keeps the later one.
    if (std::find(written_.begin(), written_.end(), relative) != written_.end()) {
        throw std::logic_error(relative + " is written twice");
    }
    const std::filesystem::path file = File(relative);
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given on platforms that translate line ends.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    // Recorded only after a successful write, so a failed path can be tried again.
    written_.push_back(relative);
}

std::filesystem::path FighterAssets::File(const std::string& relative) const { return resources_ / relative; }

} // namespace fighters
