/*
 * Gives a built fighter everything beyond its body, in two passes over one tree. AddFighterExtras
 * writes the shared sound and line assets, then hangs the view, weapon manager, IK targets, line
 * movers and bounds below the root. FighterWiring finds those objects again by the same path
 * constants and stores references to them in the fighter component. The tree and the paths are all
 * the passes share, so the skeleton has to exist before the first, and the first has to run before
 * the second.
 */
#include "tools/fighter/FighterExtras.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "game/behaviours/CollisionEvents/TriggerEnterEventHandlerBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerExitEventHandlerBroadcast.h"
#include "game/behaviours/HumanoidIKController.h"
#include "game/behaviours/LineMesh/LineMeshRenderer.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/LineRendererController.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterMoveSoundController.h"
#include "game/fighters/CharacterView.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/IKTargetController.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponSetting.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "tools/fighter/FighterAnimations.h"
#include "tools/fighter/FighterAssets.h"

namespace fighters {

namespace {

using engine::GameObject;

// Looked up directly below the right hand bone; nothing here creates it, so the skeleton has to
// bring it.
constexpr const char* kWeaponAnchorName = "WeaponAnchor";

// A bone of the physical skeleton, by its path below the fighter's root.
std::string BonePath(const std::string& bone) { return "Ragdoll/Body/" + AnimatedPathOf(bone); }

// Gives a reference into `record` itself, so assigning to the result changes the component. The
// name and T have to match the declared field, and since the name is a string, the compiler can't
// catch a renamed field.
template <class T, class R>
T& Field(R& record, std::string_view name)
{
    return engine::FieldList(record).template Get<T>(name);
}

// The object at `path` below `root`, made with any group above it that is not there yet.
GameObject& Create(GameObject& root, std::string_view path)
{
    engine::Transform* parent = root.GetTransform();
    // "IKTargets/Hand.L" has 16 characters: the first pass takes 0 to 9, "IKTargets", the second
    // 10 to 16, "Hand.L", and begin = 17 ends the loop. An empty path or a trailing slash would
    // look up an empty name, so paths have neither.
    for (std::size_t begin = 0; begin <= path.size();) {
        // The last segment has no slash after it, so find gives npos; the minimum turns that into
        // the end of the path.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name(path.substr(begin, end - begin));
        engine::Transform* found = parent->Find(name);
        // Reusing what is found lets the four targets share one "IKTargets" group. It also means
        // that a second call with the same path returns the same object, and a component added to
        // it then comes on top of the first.
        parent = found ? found : GameObject::Create(name, parent)->GetTransform();
        begin = end + 1;
    }
    return *parent->GetGameObject();
}

template <class T>
T* ComponentAt(const GameObject& root, std::string_view path)
{
    // A path that leads nowhere gives null instead of failing, which lets FighterWiring run on an
    // incomplete tree.
    const engine::Transform* found = root.GetTransform()->Find(path);
    return found ? found->GetGameObject()->GetComponent<T>() : nullptr;
}

void WriteMoveSound(FighterAssets& assets)
{
    // No clips yet: the controller makes no players and stays silent.
    GameObject* sound = GameObject::Create("CharacterMoveSound");
    sound->AddComponent<Game::CharacterMoveSoundController>();
    assets.WriteTemplate(kMoveSoundTemplate, *sound);
    // The object served only as the source of the template, so it goes once the template is
    // written and stays out of the scene.
    engine::DestroyImmediate(sound);
}

void WriteLineMaterials(FighterAssets& assets)
{
    for (const auto& [path, shader] :
         {std::pair{kLineMaterial, "Lines/Unlit"}, std::pair{kLineRibbonMaterial, "Unlit/Color"}}) {
        // A new material for each path, so that the line and the ribbon can be changed apart.
        auto material = std::make_shared<engine::Material>(shader);
        material->renderQueue = engine::RenderQueue::Transparent;
        assets.WriteMaterial(path, material);
    }
}

// Both views of a drawn line: the controller keeps no point without both, and shows the line
// through the engine's line renderer until switched to the ribbon.
Game::LineRendererController& AddLineView(FighterAssets& assets, GameObject& mover)
{
    GameObject& view = Create(mover, kLineViewName);
    auto* line = view.AddComponent<engine::LineRenderer>();
    // Fetched by path, as is the ribbon's below, so WriteLineMaterials has to come first.
    line->SetSharedMaterial(assets.Get<engine::Material>(kLineMaterial));
    // The ribbon hangs below the view, and the controller sits on the view beside the line
    // renderer.
    GameObject& ribbonObject = Create(view, kLineRibbonName);
    auto* ribbon = ribbonObject.AddComponent<Game::LineMeshRenderer>();
    ribbon->meshFilter = ribbonObject.AddComponent<engine::MeshFilter>();
    ribbon->meshRenderer = ribbonObject.AddComponent<engine::MeshRenderer>();
    ribbon->meshRenderer->SetSharedMaterial(assets.Get<engine::Material>(kLineRibbonMaterial));
    auto* controller = view.AddComponent<Game::LineRendererController>();
    Field<engine::Ref<engine::LineRenderer>>(*controller, "_lineRenderer") = line;
    Field<engine::Ref<Game::LineMeshRenderer>>(*controller, "_lineMeshRenderer") = ribbon;
    return *controller;
}

void AddIKTargets(GameObject& fighter)
{
    for (const FighterExtra& extra : kIKTargets) {
        GameObject& object = Create(fighter, extra.path);
        auto* target = object.AddComponent<Game::IKTargetController>();
        // Source and Goal are children of the target's own object, so each of the four targets has
        // its own pair and the equal names don't clash.
        Field<engine::Ref<engine::Transform>>(*target, "_chaseSource") = Create(object, "Source").GetTransform();
        Field<engine::Ref<engine::Transform>>(*target, "_chaseTarget") = Create(object, "Goal").GetTransform();
    }
}

void AddLineMovers(FighterAssets& assets, GameObject& fighter)
{
    for (const FighterExtra& extra : kLineMovers) {
        GameObject& object = Create(fighter, extra.path);
        object.AddComponent<Game::LineMover>()->SetLineRendererController(&AddLineView(assets, object));
    }
}

// Around the spine, on the fighter's root so that the fighter is found above it.
void AddBounds(GameObject& fighter)
{
    GameObject& bounds = Create(fighter, kBoundsPath);
    // Copies the spine's world position once, at build time; as a child of the root, the bounds
    // don't follow the spine through the hierarchy. The spine has to exist, as the result of Find
    // is used unchecked.
    bounds.GetTransform()->SetPosition(fighter.GetTransform()->Find("Ragdoll/Body/Hips/Spine")->Position());
    bounds.SetLayer(engine::LayerNames::NameToLayer(Game::CharacterBase::CHARACTER_BOUNDS));
    // Kinematic, so gravity and contacts don't carry the trigger away from the fighter.
    bounds.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* trigger = bounds.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(kBoundsRadius);
    trigger->SetIsTrigger(true);
    // Both relays share the trigger's object, where FighterWiring looks for them under the one
    // bounds path.
    bounds.AddComponent<Game::TriggerEnterEventHandlerBroadcast>();
    bounds.AddComponent<Game::TriggerExitEventHandlerBroadcast>();
}

// The main slot holds the catalogue's sword in the right hand, hung from the hand's joint.
void AddWeaponManager(GameObject& fighter)
{
    auto* manager = Create(fighter, kWeaponManagerPath).AddComponent<Game::CharacterWeaponManager>();
    // A reference to the manager's own setting: the lines below fill the slot in place, with
    // nothing to store back.
    auto& main = Field<Game::WeaponSetting>(*manager, "_mainWeaponSetting");
    main.WeaponId = Game::WeaponData::SwordId();
    // The hand is used unchecked below, so the physical skeleton with its joints has to be
    // complete by now.
    const engine::Transform* hand = fighter.GetTransform()->Find(BonePath("Hand.R"));
    main.SpawnAnchor = hand->Find(kWeaponAnchorName);
    main.ConstraintJoint = hand->GetGameObject()->GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
}

// T has to be both the component carried by the object at the path and the type the named field
// refers to.
template <class T>
void Wire(Game::CharacterBase& fighter, const FighterExtra& extra)
{
    Field<engine::Ref<T>>(fighter, extra.field) = ComponentAt<T>(*fighter.GetGameObject(), extra.path);
}

} // namespace

void AddFighterExtras(FighterAssets& assets, GameObject& fighter)
{
    WriteMoveSound(assets);
    // Has to precede AddLineMovers, whose views fetch these materials.
    WriteLineMaterials(assets);
    auto* ragdoll = fighter.GetComponentInChildren<Game::DestructibleVoxelRagdoll>(true);
    auto* view = fighter.AddComponent<Game::CharacterView>();
    Field<engine::Ref<Game::DestructibleVoxelRagdoll>>(*view, "_destructibleVoxelRagdoll") = ragdoll;
    // The IK controller goes on the animator's own object, and FighterWiring reaches it by the
    // same route. The ragdoll and its animator are needed here, while FighterWiring accepts their
    // absence.
    ragdoll->Animator()->GetGameObject()->AddComponent<Game::HumanoidIKController>();
    AddWeaponManager(fighter);
    AddIKTargets(fighter);
    AddLineMovers(assets, fighter);
    AddBounds(fighter);
}

void FighterWiring(Game::CharacterBase& fighter)
{
    const GameObject& root = *fighter.GetGameObject();
    auto* ragdoll = root.GetComponentInChildren<Game::DestructibleVoxelRagdoll>(true);
    Field<engine::Ref<Game::DestructibleVoxelRagdoll>>(fighter, "_destructibleVoxelRagdoll") = ragdoll;
    Field<engine::Ref<Game::CharacterView>>(fighter, "_characterView") = root.GetComponent<Game::CharacterView>();
    // Without a ragdoll or animator this field keeps its former value; the lookups around it store
    // null when they find nothing.
    if (ragdoll && ragdoll->Animator()) {
        Field<engine::Ref<Game::HumanoidIKController>>(fighter, "_humanoidIKController") =
            ragdoll->Animator()->GetGameObject()->GetComponent<Game::HumanoidIKController>();
    }
    Field<engine::Ref<Game::CharacterWeaponManager>>(fighter, "_characterWeaponManager") =
        ComponentAt<Game::CharacterWeaponManager>(root, kWeaponManagerPath);
    // Walks the same tables that created the objects, so a new row is both built and wired,
    // provided the fighter component has the field it names.
    for (const FighterExtra& extra : kIKTargets) {
        Wire<Game::IKTargetController>(fighter, extra);
    }
    for (const FighterExtra& extra : kLineMovers) {
        Wire<Game::LineMover>(fighter, extra);
    }
    // The head may be missing: then both the bone and its spawn anchor become null.
    auto* head = ComponentAt<Game::DestructibleVoxelBone>(root, kHeadBonePath);
    Field<engine::Ref<Game::DestructibleVoxelBone>>(fighter, "_headVoxelBone") = head;
    Field<engine::Ref<engine::Transform>>(fighter, "_headSpawnAnchor") =
        head ? head->GetTransform()->Find(kHeadSpawnAnchorName) : nullptr;
    // Replaces the whole list with one entry. If the chest is missing, the list still has that
    // entry, holding null, so its size doesn't show whether the bone was found.
    Field<std::vector<engine::Ref<Game::DestructibleVoxelBone>>>(fighter, "_chestBones") = {
        ComponentAt<Game::DestructibleVoxelBone>(root, kChestBonePath)};
    // The upper arm turns the weapon arm toward the weapon line.
    Field<engine::Ref<engine::Rigidbody>>(fighter, "_rightShoulderRigidbody") =
        ComponentAt<engine::Rigidbody>(root, BonePath("UpperArm.R"));
    // The two relays sit at one path and are told apart by the component type alone.
    Wire<Game::TriggerEnterEventHandlerBroadcast>(fighter, {kBoundsPath, "_characterBoundsTriggerEnterHandlersBroadcast"});
    Wire<Game::TriggerExitEventHandlerBroadcast>(fighter, {kBoundsPath, "_characterBoundsTriggerExitHandlersBroadcast"});
}

} // namespace fighters
