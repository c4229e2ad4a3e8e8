/*
 * Builds, searches, activates and destroys the objects of a scene tree. An object owns its
 * components, the Transform first among them, and the Transform owns the child objects, so walks
 * go down through children_ and up through ParentObject. Effective activity is cached in
 * activeInHierarchy_ and refreshed for a whole subtree before its components are told. Callbacks
 * may change the tree during a walk, so the walks that run them work on copied lists and check for
 * destroyed entries.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/CallbackScope.h"
#include "engine/core/LayerNames.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

// Empty segments are kept: "A//B" gives "A", "" and "B", and an empty path gives one empty name.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // On the last segment slash is npos, and substr cuts the oversized count down to the rest
        // of the path.
        names.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            return names;
        }
        start = slash + 1;
    }
}

std::uint64_t& LastComponentsVersion()
{
    static std::uint64_t last = 0;
    return last;
}

// One counter serves all objects, so no version is handed out twice, even to different objects.
std::uint64_t NextComponentsVersion()
{
    return ++LastComponentsVersion();
}

std::uint64_t& LayerChangeCount()
{
    static std::uint64_t count = 0;
    return count;
}

// FindFirst serves as the loop here: returning true only stops it early, and its own result is
// ignored. With firstOnly unset the callback keeps returning false, so the walk runs to the end.
template <class Match>
std::vector<GameObject*> ActiveObjectsWhere(Match matches, bool firstOnly)
{
    std::vector<GameObject*> found;
    ObjectRegistry::FindFirst([&](Object& object) {
        auto* gameObject = dynamic_cast<GameObject*>(&object);
        if (gameObject != nullptr && gameObject->ActiveInHierarchy() && matches(*gameObject)) {
            found.push_back(gameObject);
        }
        return firstOnly && !found.empty();
    });
    return found;
}

template <class Match>
GameObject* FirstActiveObjectWhere(Match matches)
{
    const std::vector<GameObject*> found = ActiveObjectsWhere(matches, true);
    return found.empty() ? nullptr : found.front();
}

} // namespace

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), componentsVersion_(NextComponentsVersion())
{
}

GameObject::~GameObject()
{
    // The Transform, which owns the children, goes last.
    while (!components_.empty()) {
        // Popped one at a time because std::vector does not specify the order in which its
        // destructor destroys elements.
        components_.pop_back();
    }
}

std::uint64_t GameObject::LatestComponentsVersion()
{
    return LastComponentsVersion();
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    return CreateWith(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent)
{
    return CreateWith(std::move(name), parent, std::make_unique<RectTransform>());
}

// The object and its Transform are linked both ways, and the Transform becomes component 0, before
// AttachLast takes over ownership of the object. A child joins its parent's scene; a root joins
// the active scene.
GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform)
{
    if (parent != nullptr && parent->GetGameObject()->BeingDestroyed()) {
        throw ProgrammingError("cannot create '" + name + "' under an object being destroyed");
    }
    Scene* scene = parent != nullptr ? parent->GetGameObject()->scene_ : SceneManager::ActiveScene();
    std::unique_ptr<GameObject> created(new GameObject(std::move(name), scene));
    GameObject* object = created.get();
    object->transform_ = transform.get();
    transform->gameObject_ = object;
    object->components_.push_back(std::move(transform));
    // A root starts active, and a child starts in its parent's effective state. No activity
    // callbacks run for this.
    object->activeInHierarchy_ = parent == nullptr || parent->GetGameObject()->activeInHierarchy_;
    object->transform_->AttachLast(std::move(created), parent);
    return object;
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer >= LayerNames::Count) {
        throw ProgrammingError("layer " + std::to_string(layer) + " is outside 0..31");
    }
    // Setting the same layer again does not count, so an unchanged LayerChanges value means that
    // no object has switched layers since it was last read.
    if (layer != layer_) {
        layer_ = layer;
        ++LayerChangeCount();
    }
}

std::uint64_t GameObject::LayerChanges()
{
    return LayerChangeCount();
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive parent only this flag changes. It takes effect once the parent becomes
    // active and ActivityFromParent is evaluated again.
    activeSelf_ = active;
    RefreshActivity();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    if (component == nullptr) {
        throw ProgrammingError("AddComponent on '" + name_ + "' was given no component");
    }
    // A RectTransform is refused too, since it is a kind of Transform and CreateWith has already
    // supplied one.
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        throw ProgrammingError("'" + name_ + "' already has its Transform");
    }
    Component* added = component.get();
    added->gameObject_ = this;
    components_.push_back(std::move(component));
    componentsVersion_ = NextComponentsVersion();
    // Called last, when the component has its owner, is in the list and the version has moved on,
    // so code run from here can already find it.
    added->Attached();
    return added;
}

// Returns a copy, so a caller can run callbacks that add or remove components without invalidating
// its loop.
std::vector<Component*> GameObject::Components() const
{
    std::vector<Component*> components;
    components.reserve(components_.size());
    for (const auto& component : components_) {
        components.push_back(component.get());
    }
    return components;
}

GameObject* GameObject::Find(std::string_view name)
{
    if (name.find('/') == std::string_view::npos) {
        return FirstActiveObjectWhere([name](const GameObject& object) { return object.name_ == name; });
    }
    // A slash was found above, so the name is not empty and front() is valid.
    const bool anchored = name.front() == '/';
    const std::vector<std::string_view> path = SplitPath(anchored ? name.substr(1) : name);
    return FirstActiveObjectWhere([&path, anchored](const GameObject& object) {
        const GameObject* step = &object;
        // Matches from the last segment upwards: for "A/B" the object must be named B and its
        // parent A. For "/A/B" the climb must also have run out of parents, so A has to be a root.
        for (auto each = path.rbegin(); each != path.rend(); ++each) {
            if (step == nullptr || step->name_ != *each) {
                return false;
            }
            step = step->ParentObject();
        }
        return !anchored || step == nullptr;
    });
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    return FirstActiveObjectWhere([tag](const GameObject& object) { return object.tag_ == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    return ActiveObjectsWhere([tag](const GameObject& object) { return object.tag_ == tag; }, false);
}

void* GameObject::FindComponent(ComponentCast cast) const
{
    for (const auto& component : components_) {
        if (void* found = cast(*component)) {
            return found;
        }
    }
    return nullptr;
}

// Inactive objects are skipped but the climb goes on, so a search from an inactive object can
// still find a component on an active ancestor.
void* GameObject::FindComponentInParent(ComponentCast cast, bool includeInactive) const
{
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
        if (includeInactive || object->activeInHierarchy_) {
            if (void* found = object->FindComponent(cast)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Goes depth first: own components, then each child's whole subtree in turn. An inactive object
// ends its branch, as nothing below it can be active in the hierarchy.
void* GameObject::FindComponentInChildren(ComponentCast cast, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (void* found = FindComponent(cast)) {
        return found;
    }
    for (const auto& child : transform_->children_) {
        if (void* found = child->FindComponentInChildren(cast, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<void*> GameObject::CollectComponents(ComponentCast cast) const
{
    std::vector<void*> found;
    CollectFrom(cast, found);
    return found;
}

std::vector<void*> GameObject::CollectComponentsInParent(ComponentCast cast, bool includeInactive) const
{
    std::vector<void*> found;
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
        if (includeInactive || object->activeInHierarchy_) {
            object->CollectFrom(cast, found);
        }
    }
    return found;
}

std::vector<void*> GameObject::CollectComponentsInChildren(ComponentCast cast, bool includeInactive) const
{
    std::vector<void*> found;
    CollectInChildren(cast, includeInactive, found);
    return found;
}

void GameObject::CollectFrom(ComponentCast cast, std::vector<void*>& found) const
{
    for (const auto& component : components_) {
        if (void* each = cast(*component)) {
            found.push_back(each);
        }
    }
}

// Appends in the order FindComponentInChildren searches, so the first entry is the one that method
// would return.
void GameObject::CollectInChildren(ComponentCast cast, bool includeInactive, std::vector<void*>& found) const
{
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    CollectFrom(cast, found);
    for (const auto& child : transform_->children_) {
        child->CollectInChildren(cast, includeInactive, found);
    }
}

void GameObject::DestroyNow()
{
    if (BeingDestroyed()) {
        return;
    }
    const CallbackScope scope;
    // Set before any callback runs: a nested DestroyNow on this object or a descendant then
    // returns at once, and CreateWith refuses new objects beneath it.
    destroying_ = true;
    const std::vector<GameObject*> subtree = Subtree();
    // Components across the whole subtree hear of the change before the first destroy handler
    // runs. activeInHierarchy_ is left as it was; what differs now is that BeingDestroyed holds.
    NotifyActivityChanged(subtree);
    for (GameObject* object : subtree) {
        for (Component* component : object->Components()) {
            component->RunDestroyHandlers();
        }
    }
    // A handler may have destroyed an ancestor, and this subtree with it.
    if (IsDestroyed()) {
        return;
    }
    // Marking comes before detaching, so nothing in the subtree is released while still unmarked.
    MarkSubtreeDestroyed();
    CallbackScope::Free(transform_->DetachFromOwner());
}

// Climbs to the root because destroying_ is set only on the object DestroyNow was called for, not
// on its descendants.
bool GameObject::BeingDestroyed() const
{
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
        if (object->destroying_) {
            return true;
        }
    }
    return false;
}

// `component` must belong to this object, as the search result is dereferenced directly.
void GameObject::RemoveComponent(Component* component)
{
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [component](const auto& each) { return each.get() == component; });
    // Moved out first, so that erase destroys only an empty pointer and the list and version are
    // up to date before the component is handed on.
    std::unique_ptr<Component> removed = std::move(*found);
    components_.erase(found);
    componentsVersion_ = NextComponentsVersion();
    CallbackScope::Free(std::move(removed));
}

GameObject* GameObject::ParentObject() const
{
    const Transform* parent = transform_->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

// Lists parents before their children, using an explicit stack. Children are pushed in reverse so
// that they come off in sibling order: A with children B and C, where B has a child D, gives A, B,
// D, C.
std::vector<GameObject*> GameObject::Subtree() const
{
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> pending{const_cast<GameObject*>(this)};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        subtree.push_back(object);
        const auto& children = object->transform_->children_;
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.push_back(child->get());
        }
    }
    return subtree;
}

// Reads the parent's cached flag rather than climbing to the root, so the parent must be refreshed
// first.
bool GameObject::ActivityFromParent() const
{
    const GameObject* parent = ParentObject();
    return activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
}

void GameObject::RefreshActivity()
{
    // If the effective state stays the same, so does that of the descendants, and no one needs
    // telling.
    if (ActivityFromParent() == activeInHierarchy_) {
        return;
    }
    const CallbackScope scope;
    const std::vector<GameObject*> subtree = Subtree();
    // Parents come first in the list, so each object reads a flag that is already fresh. The flags
    // are all set before the first callback, so no component sees a half-updated tree.
    for (GameObject* object : subtree) {
        object->activeInHierarchy_ = object->ActivityFromParent();
    }
    NotifyActivityChanged(subtree);
}

void GameObject::NotifyActivityChanged(const std::vector<GameObject*>& objects)
{
    for (GameObject* object : objects) {
        // An earlier callback may have destroyed later entries. The check is repeated for each
        // component, because that list is a copy as well.
        if (object->IsDestroyed()) {
            continue;
        }
        for (Component* component : object->Components()) {
            if (!component->IsDestroyed()) {
                component->ActivityChanged();
            }
        }
    }
}

void GameObject::MarkSubtreeDestroyed()
{
    for (GameObject* object : Subtree()) {
        for (const auto& component : object->components_) {
            component->MarkDestroyed();
        }
        object->MarkDestroyed();
    }
}

// Each object stores its own scene pointer, so changing the scene means rewriting it throughout
// the subtree.
void GameObject::SetSceneOfSubtree(Scene* scene)
{
    for (GameObject* object : Subtree()) {
        object->scene_ = scene;
    }
}

} // namespace engine
