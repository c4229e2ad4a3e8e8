/*
 * Holds the table that ties file extensions to the types they can give and the function that reads
 * them. Each row pairs a test on the wanted type with a reader that turns the file's bytes into an
 * Object, mostly by handing them to the format's own class. Materials, templates and data assets
 * are also given the shared asset resolver, through which they can refer to other resources.
 */
#include "engine/assets/ResourceKind.h"

#include "engine/assets/MaterialFile.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/PngDecoder.h"
#include "engine/assets/ResourceFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/JsonText.h"
#include "engine/core/Mesh.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

template <class T>
bool Gives(const std::type_info& wanted)
{
    // Compares exact types: asking for Object accepts the kind, but a base class between Object
    // and T does not.
    return wanted == typeid(Object) || wanted == typeid(T);
}

std::shared_ptr<Object> ReadText(std::span<const std::uint8_t> bytes, const ResourceFile& file)
{
    return std::make_shared<TextAsset>(file.Name(), std::string(bytes.begin(), bytes.end()));
}

std::shared_ptr<Object> ReadTexture(std::span<const std::uint8_t> bytes, const ResourceFile& file)
{
    auto texture = std::make_shared<Texture>(PngDecoder::Decode(bytes, file.Source()));
    texture->name = file.Name();
    return texture;
}

std::shared_ptr<Object> ReadAudio(std::span<const std::uint8_t> bytes, const ResourceFile& file)
{
    auto clip = std::make_shared<AudioClip>(file.Name());
    clip->LoadFromBytes(bytes);
    return clip;
}

std::shared_ptr<Object> ReadMesh(std::span<const std::uint8_t> bytes, const ResourceFile& file)
{
    return MeshFile::Read(bytes, file.Source());
}

std::shared_ptr<Object> ReadMaterial(std::span<const std::uint8_t> bytes, const ResourceFile& file)
{
    const std::string text(bytes.begin(), bytes.end());
    return MaterialFile::Read(text, file.Source(), &Resources::Assets());
}

bool GivesJson(const std::type_info& wanted)
{
    if (wanted == typeid(Object) || wanted == typeid(Template) || wanted == typeid(DataAsset)) {
        return true;
    }
    // A type derived from DataAsset is accepted only if it is in the registry; an unregistered one
    // gives false.
    const TypeRegistry::Entry* entry = TypeRegistry::Find(wanted);
    return entry != nullptr && entry->Is<DataAsset>();
}

std::shared_ptr<Object> ReadJson(std::span<const std::uint8_t> bytes, const ResourceFile& file)
{
    const std::string text(bytes.begin(), bytes.end());
    const std::string source = file.Source();
    const Json json = JsonText::Parse(text, source);
    // The text is parsed here only to choose the reader: an object with a top-level "type" is a
    // data asset, and other JSON goes to Template. Both are then given the text itself.
    if (json.is_object() && json.contains("type")) {
        return DataAsset::Read(text, source, &Resources::Assets());
    }
    return Template::Read(text, source, &Resources::Assets());
}

} // namespace

const std::vector<ResourceKind>& ResourceKind::All()
{
    // Built once, on the first call, so the returned reference stays valid. ".mat.json" also ends
    // in ".json" and stands before it, so a search that takes the first matching ending finds the
    // material.
    static const std::vector<ResourceKind> kinds{
        {"a text asset", {".txt"}, &Gives<TextAsset>, &ReadText},
        {"a texture", {".png"}, &Gives<Texture>, &ReadTexture},
        {"an audio clip", {".wav", ".ogg"}, &Gives<AudioClip>, &ReadAudio},
        {"a mesh", {".mesh"}, &Gives<Mesh>, &ReadMesh},
        {"a material", {".mat.json"}, &Gives<Material>, &ReadMaterial},
        {"a template or data asset", {".json"}, &GivesJson, &ReadJson},
    };
    return kinds;
}

} // namespace engine
