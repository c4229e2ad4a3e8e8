/*
 * Copies an object, a template's root or a component's object, and decides where the new root
 * stands. The Instantiate overloads here turn their arguments into a Placement, and each request
 * ends in CloneWith, which asks a TreeCloner for the copy and poses the new root from a callback.
 * A component request needs one more step: it keeps the cloner and asks it which clone matches the
 * original component.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TreeCloner.h"

namespace engine {

namespace detail {

namespace {

// The cloner comes from the caller so that InstantiateComponent can still query it after the copy
// is made.
GameObject* CloneWith(TreeCloner& cloner, const GameObject& original, const Placement& placement)
{
    const Template* owner = Template::Owning(original);
    // An object owned by a template takes its active flag from the template, even when it was
    // passed as a plain GameObject; otherwise the object's own flag counts, not its activity in
    // the hierarchy.
    const bool active = owner ? owner->RootActive() : original.ActiveSelf();
    const Transform& from = *original.GetTransform();
    // World poses are set on a root; KeepWorld moves it under the parent afterwards.
    const bool asRoot =
        placement.pose == Placement::Pose::OriginalWorld || placement.pose == Placement::Pose::KeepWorld;
    return cloner.Clone(original, original.Name() + "(Clone)", active, asRoot ? nullptr : placement.parent,
                        [&](Transform& clone) {
                            switch (placement.pose) {
                            // Scale is not set here, so an original with local scale 2 under a
                            // parent scaled 3 gives a root clone of scale 2, not 6.
                            case Placement::Pose::OriginalWorld:
                                clone.SetPositionAndRotation(from.Position(), from.Rotation());
                                break;
                            case Placement::Pose::KeepWorld:
                                clone.SetPositionAndRotation(from.Position(), from.Rotation());
                                // This must come before SetParent: while the clone is a root, its
                                // local scale is its world scale, so LossyScale can be assigned
                                // directly.
                                clone.SetLocalScale(from.LossyScale());
                                clone.SetParent(placement.parent, true);
                                break;
                            case Placement::Pose::Given:
                                clone.SetPositionAndRotation(placement.position, placement.rotation);
                                break;
                            case Placement::Pose::OriginalLocal:
                                break;
                            }
                        });
}

} // namespace

// A null parent is allowed. With an original at local x 1 under an unrotated, unscaled parent at x
// 10, passing false then puts the root clone at x 1, while true keeps it at x 11.
Placement Placement::Under(Transform* parent, bool worldPositionStays)
{
    Placement placement;
    placement.pose = worldPositionStays ? Pose::KeepWorld : Pose::OriginalLocal;
    placement.parent = parent;
    return placement;
}

Placement Placement::At(const Vector3& position, const Quaternion& rotation, Transform* parent)
{
    Placement placement;
    placement.pose = Pose::Given;
    placement.parent = parent;
    placement.position = position;
    placement.rotation = rotation;
    return placement;
}

GameObject* InstantiateObject(const GameObject& original, const Placement& placement)
{
    TreeCloner cloner;
    return CloneWith(cloner, original, placement);
}

GameObject* InstantiateTemplate(const Template& original, const Placement& placement)
{
    return InstantiateObject(original.Root(), placement);
}

Component* InstantiateComponent(const Component& original, const Placement& placement)
{
    // Must outlive the CloneWith call, because CloneOf looks up the copy this same cloner made.
    TreeCloner cloner;
    CloneWith(cloner, *original.GetGameObject(), placement);
    return static_cast<Component*>(cloner.CloneOf(original));
}

} // namespace detail

// The empty braces give the default Placement: the original's world pose and no parent.
GameObject* Instantiate(const GameObject& original) { return detail::InstantiateObject(original, {}); }
GameObject* Instantiate(const Template& original) { return detail::InstantiateTemplate(original, {}); }

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    return detail::InstantiateObject(original, detail::Placement::Under(parent, worldPositionStays));
}

GameObject* Instantiate(const Template& original, Transform* parent, bool worldPositionStays)
{
    return detail::InstantiateTemplate(original, detail::Placement::Under(parent, worldPositionStays));
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    return detail::InstantiateObject(original, detail::Placement::At(position, rotation, parent));
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    return detail::InstantiateTemplate(original, detail::Placement::At(position, rotation, parent));
}

} // namespace engine
