#include "engine/core/Template.h"

#include <unordered_map>

#include "engine/core/ActiveSceneScope.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/TemplateWriter.h"

namespace engine {

namespace {

// Where prototypes live: a scene the scene manager does not know, so no scene lookup,
// load or unload reaches them. Never freed, like the scene manager's own scenes.
Scene& PrototypeScene()
{
    static auto* scene = new Scene("Templates", 0);
    return *scene;
}

std::unordered_map<const GameObject*, const Template*>& Owners()
{
    static auto* owners = new std::unordered_map<const GameObject*, const Template*>();
    return *owners;
}

} // namespace

std::unique_ptr<Template> Template::Read(std::string_view text, std::string_view source, AssetResolver* assets)
{
    const Json json = JsonText::Parse(text, source);
    std::unique_ptr<Template> loaded(new Template());
    // New roots go to the prototype scene while it is active.
    const ActiveSceneScope scope(PrototypeScene());
    const TemplateReader::Result result = TemplateReader(source, assets, loaded->heldAssets_).Read(json);
    loaded->root_ = result.root;
    loaded->rootActive_ = result.rootActive;
    Owners().emplace(result.root, loaded.get());
    return loaded;
}

std::string Template::Write(const GameObject& root, std::string_view source, AssetResolver* assets)
{
    const Template* owner = Owning(root);
    return JsonText::Write(TemplateWriter(root, source, assets).Write(owner ? owner->RootActive() : root.ActiveSelf()));
}

Template::~Template()
{
    std::erase_if(Owners(), [this](const auto& entry) { return entry.second == this; });
    DestroyImmediate(root_.Get());
}

GameObject& Template::Root() const { return *root_; }

const Template* Template::Owning(const GameObject& root)
{
    const auto found = Owners().find(&root);
    return found != Owners().end() && found->second->root_.Get() == &root ? found->second : nullptr;
}

} // namespace engine
