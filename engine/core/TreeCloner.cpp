/*
 * Copies a GameObject tree in two passes that share a map from originals to clones. CloneObject
 * builds the objects depth first and fills remap_ and components_, then CopyFields copies the
 * component fields with the finished map. The root is placed and given its active flag after that.
 * These members are not reset between calls, so each clone needs a fresh TreeCloner.
 */
#include "engine/core/TreeCloner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TransformFields.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

GameObject* TreeCloner::Clone(const GameObject& original, std::string name, bool rootActive, Transform* parent,
                              const std::function<void(Transform&)>& place)
{
    // Declared outside the try, so the batch is still open while the catch block destroys a
    // partial tree.
    const CreationBatch batch;
    try {
        // The tree stays inactive until its fields are copied and it is placed, so
        // components that act on activation (bodies, colliders) start from their settings.
        GameObject* clone = CloneObject(original, std::move(name), false, parent);
        CopyFields();
        place(*clone->GetTransform());
        clone->SetActive(rootActive);
        return clone;
    } catch (...) {
        DestroyImmediate(root_);
        throw;
    }
}

Object* TreeCloner::CloneOf(const Object& original) const
{
    const auto found = remap_.find(&original);
    return found == remap_.end() ? nullptr : found->second;
}

GameObject* TreeCloner::CloneObject(const GameObject& original, std::string name, bool active, Transform* parent)
{
    const Transform& transform = *original.GetTransform();
    GameObject* clone = dynamic_cast<const RectTransform*>(&transform) ? GameObject::CreateUI(std::move(name), parent)
                                                                         : GameObject::Create(std::move(name), parent);
    // The outermost call finds root_ null and sets it; the recursive calls for children leave it
    // alone.
    if (!root_) {
        root_ = clone;
    }
    clone->SetActive(active);
    clone->SetTag(original.Tag());
    clone->SetLayer(original.Layer());
    TransformFields::Capture(transform).Apply(*clone->GetTransform());
    // Object and transform are both mapped, since a field may refer to either. The transform stays
    // out of components_ because its values were applied above.
    remap_.emplace(&original, clone);
    remap_.emplace(&transform, clone->GetTransform());
    for (Component* component : original.Components()) {
        if (component == &transform) {
            continue;
        }
        const TypeRegistry::Entry* type = TypeRegistry::Find(typeid(*component));
        if (!type) {
            throw ProgrammingError("cannot clone '" + original.Name() + "': its " +
                                   TypeRegistry::NameOf(typeid(*component)) + " is of no registered type");
        }
        Component* made = clone->AddComponent(type->CreateAs<Component>());
        remap_.emplace(component, made);
        components_.emplace_back(component, made);
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = *transform.GetChild(i)->GetGameObject();
        // Children get their own active flag at once; the root alone is held inactive.
        CloneObject(child, child.Name(), child.ActiveSelf(), clone->GetTransform());
    }
    return clone;
}

// Runs after the whole tree exists, because a component near the root may refer to one in the last
// child.
void TreeCloner::CopyFields() const
{
    const FieldCloner cloner(remap_);
    for (const auto& [original, clone] : components_) {
        cloner.Copy(FieldSlot::Of(*original), FieldSlot::Of(*clone));
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(original)) {
            // The clone was created from the original's exact type, so the check on the original
            // also covers this cast.
            static_cast<Behaviour*>(clone)->SetEnabled(behaviour->Enabled());
        }
    }
}

} // namespace engine
