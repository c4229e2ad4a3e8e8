/*
 * Compares a fighter's object tree with the bone table and the paths of the extras, and returns
 * the mismatches as lines of text. CheckFighter makes one FighterCheck, whose Run goes from bones
 * and parts through joints, bone maps and anchors to the ragdoll and the extras. The steps look up
 * their own objects from the root and append to one shared fault list instead of stopping at the
 * first fault. CheckWired keeps quiet about a missing component because another step reports it,
 * so dropping a step can hide a fault. The tree is only read.
 */
#include "tools/fighter/FighterContentCheck.h"

#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/CollisionEvents/TriggerEnterEventHandlerBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerExitEventHandlerBroadcast.h"
#include "game/behaviours/HumanoidIKController.h"
#include "game/behaviours/LineMesh/LineMeshRenderer.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/LineRendererController.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterView.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/IKTargetController.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponSetting.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "game/voxel/WeaponAnchorInfo.h"
#include "tools/fighter/FighterAnimations.h"
#include "tools/fighter/FighterBones.h"
#include "tools/fighter/FighterExtras.h"

namespace fighters {

namespace {

using engine::GameObject;
using Parts = std::vector<engine::Ref<Game::DestructibleVoxelParts>>;

// The sum of the bones' cell volumes: 164 for the five middle bones and 74 for each side, so 164 +
// 2 * 74 = 312. It is a separate constant, so it must change together with the cells in the bone
// table.
constexpr std::size_t kPartCount = 312;
constexpr const char* kBodyPath = "Ragdoll/Body";
// The order counts: CheckRagdoll expects the anchor info at index i to have the numeric type i, so
// "Hand.R" goes with type 2.
constexpr const char* kWeaponAnchorBones[] = {"Spine", "Hand.L", "Hand.R", "Foot.L", "Foot.R"};

// Reads a field by its name. FieldList is given a non-const record, hence the cast, and the result
// goes back as const so that the checks cannot write through it. The name and T must fit the
// record's field, and the reference must not be kept longer than the record.
template <class T, class R>
const T& Field(const R& record, std::string_view name)
{
    return engine::FieldList(const_cast<R&>(record)).template Get<T>(name);
}

// Serves for one run: faults_ only grows, so a second Run would return the first run's faults
// again along with its own. The root and the file name are held without copying and must outlive
// the object.
class FighterCheck {
public:
    FighterCheck(const GameObject& root, std::string_view file) : root_(root), file_(file) {}

    std::vector<std::string> Run()
    {
        CheckBones();
        CheckParts();
        CheckJoints();
        CheckMap(kBodyPath);
        CheckMap(BodyPath("Hips") + "/Animated");
        CheckAnchors();
        CheckRagdoll();
        CheckExtras();
        return faults_;
    }

private:
    // Relies on the physical and the animated skeleton nesting their bones alike: the same
    // AnimatedPathOf result is appended to the body here and to the "Animated" object in
    // CheckJoints.
    static std::string BodyPath(const std::string& bone) { return std::string(kBodyPath) + "/" + AnimatedPathOf(bone); }

    // Climbs from the object toward the root, putting each name in front: for the body first
    // "Body", then "Ragdoll/Body". The root's own name is left out, so the root itself gives an
    // empty path, and the result can be handed back to Find.
    std::string PathOf(const GameObject& object) const
    {
        std::string path;
        for (const engine::Transform* t = object.GetTransform(); t && t != root_.GetTransform(); t = t->Parent()) {
            path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
        }
        return path;
    }

    // An empty path stands for the root, or for the tree as a whole where a count or a set of
    // names is wrong.
    void Fault(const std::string& path, const std::string& field, const std::string& what)
    {
        faults_.push_back(std::string(file_) + ": object \"" + path + "\": " + field + ": " + what);
    }

    const GameObject* Find(const std::string& path) const
    {
        const engine::Transform* found = root_.GetTransform()->Find(path);
        return found ? found->GetGameObject() : nullptr;
    }

    void CheckBones()
    {
        for (const FighterBone& bone : FighterBones()) {
            const std::string path = BodyPath(bone.name);
            const GameObject* object = Find(path);
            if (!object || !object->GetComponent<Game::DestructibleVoxelBone>()) {
                Fault(path, "Game::DestructibleVoxelBone", "missing");
                // Without the bone component the tests below have nothing to read, so this one
                // fault stands for them.
                continue;
            }
            const auto* voxelBone = object->GetComponent<Game::DestructibleVoxelBone>();
            // One part is expected for each cell, and the ranges are half-open, so the plain
            // differences multiply to the count: Foot.R has 2 * 1 * 3 = 6.
            const std::size_t cells = static_cast<std::size_t>((bone.cellsMax.x - bone.cellsMin.x) *
                                                               (bone.cellsMax.y - bone.cellsMin.y) *
                                                               (bone.cellsMax.z - bone.cellsMin.z));
            if (voxelBone->VoxelParts.size() != cells) {
                Fault(path, "VoxelParts", std::to_string(voxelBone->VoxelParts.size()) + " parts, expected " +
                                              std::to_string(cells));
            }
            const auto* parent = voxelBone->Parent.Get();
            // Hips, the only bone with an empty parent name, must have no parent reference at all;
            // for the others the name of the parent's object is compared.
            const bool parentRight = bone.parent.empty() ? parent == nullptr
                                                         : parent && parent->GetGameObject()->Name() == bone.parent;
            if (!parentRight) {
                Fault(path, "Parent", "not the bone \"" + bone.parent + "\"");
            }
            for (const auto& part : voxelBone->VoxelParts) {
                // IsAlive comes first so that a dead reference is not followed. This looks from
                // the list to the hierarchy; CheckPart looks the other way, and only both together
                // make the two agree.
                if (!part.IsAlive() || part->GetTransform()->Parent() != object->GetTransform()) {
                    Fault(path, "VoxelParts", "lists a part that is not its child");
                }
            }
        }
    }

    void CheckParts()
    {
        // Counting over the whole tree also catches parts that hang outside the bones and so are
        // in no list that CheckBones reads.
        const std::vector<Game::DestructibleVoxelParts*> parts =
            root_.GetComponentsInChildren<Game::DestructibleVoxelParts>(true);
        if (parts.size() != kPartCount) {
            Fault("", "Game::DestructibleVoxelParts", std::to_string(parts.size()) + " parts, expected " +
                                                          std::to_string(kPartCount));
        }
        for (const Game::DestructibleVoxelParts* part : parts) {
            CheckPart(*part);
        }
    }

    void CheckPart(const Game::DestructibleVoxelParts& part)
    {
        const std::string path = PathOf(*part.GetGameObject());
        const Game::DestructibleVoxelBone* bone = part.ParentVoxelBone();
        // The owner is taken from the hierarchy and set against the stored reference, which must
        // name the same bone. The search of the bone's list comes only after that, when the bone
        // is known not to be null.
        const auto* owner = part.GetTransform()->Parent()->GetGameObject()->GetComponent<Game::DestructibleVoxelBone>();
        if (!bone || bone != owner) {
            Fault(path, "_parentVoxelBone", "not the bone it hangs from");
        } else if (std::ranges::none_of(bone->VoxelParts, [&](const auto& listed) { return listed.Get() == &part; })) {
            Fault(path, "_parentVoxelBone", "its bone does not list it in VoxelParts");
        }
        if (part.VoxelsCount() != 1) {
            Fault(path, "_voxelsCount", std::to_string(part.VoxelsCount()) + ", expected 1");
        }
        const Parts& neighbours = Field<Parts>(part, "_neighborPartsList");
        const auto lists = [](const Parts& list, const Game::DestructibleVoxelParts* wanted) {
            return std::ranges::any_of(list, [&](const auto& listed) { return listed.Get() == wanted; });
        };
        // Being neighbours must be mutual: if A lists B, then B must list A. The fault is put on
        // the part whose list names the other, so a one-sided link is reported once, at the side
        // that has it.
        for (const auto& neighbour : neighbours) {
            if (!neighbour.IsAlive() || !lists(Field<Parts>(*neighbour, "_neighborPartsList"), &part)) {
                Fault(path, "_neighborPartsList", "a neighbour that does not list it back");
            }
        }
        // The bottom parts must be a subset of the neighbours, so an entry in this list alone is a
        // fault.
        for (const auto& bottom : Field<Parts>(part, "_neighborBottomPartsList")) {
            if (!lists(neighbours, bottom.Get())) {
                Fault(path, "_neighborBottomPartsList", "a bottom part that is no neighbour");
            }
        }
    }

    void CheckJoints()
    {
        // Comparing sets of names makes the order in which joints are found irrelevant. The neck
        // and the two scapulae are not physical, so 16 of the 19 bones are expected.
        std::set<std::string> expected;
        for (const FighterBone& bone : FighterBones()) {
            if (bone.physical) {
                expected.insert(bone.name);
            }
        }
        std::set<std::string> found;
        for (const auto* joint : root_.GetComponentsInChildren<ActiveRagdoll::ActiveRagdollJoint>(true)) {
            const std::string path = PathOf(*joint->GetGameObject());
            found.insert(joint->Name());
            const std::string twin = BodyPath("Hips") + "/Animated/" + AnimatedPathOf(joint->Name());
            const auto& target = Field<engine::Ref<engine::Transform>>(*joint, "_targetTransform");
            // A joint on an object that is not in the table has no twin to look for. It is
            // reported here for its target and again below, because its name is not among the
            // expected ones.
            const GameObject* twinObject = FindFighterBone(joint->Name()) ? Find(twin) : nullptr;
            if (!twinObject || target.Get() != twinObject->GetTransform()) {
                Fault(path, "_targetTransform", "not the animated bone \"" + twin + "\"");
            }
        }
        if (found != expected) {
            Fault("", "ActiveRagdoll::ActiveRagdollJoint", "on the wrong bones");
        }
    }

    // Run for both the physical body and the animated twin, which must map the same bones. Entry
    // paths are resolved from the animator's own object, and the object found must bear the name
    // of the table bone with the entry's id.
    void CheckMap(const std::string& animatorPath)
    {
        const GameObject* object = Find(animatorPath);
        const auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
        if (!animator) {
            Fault(animatorPath, "engine::Animator", "missing");
            return;
        }
        std::set<engine::HumanBodyBones> ids;
        for (const engine::HumanBone& entry : animator->HumanBones()) {
            ids.insert(entry.bone);
            const engine::Transform* mapped = object->GetTransform()->Find(entry.path);
            const FighterBone* bone = mapped ? FindFighterBone(mapped->GetGameObject()->Name()) : nullptr;
            if (!bone || bone->id != entry.bone) {
                Fault(animatorPath, "humanBones", "\"" + entry.path + "\" is not its bone");
            }
        }
        // The set drops repeated ids, so a map with 19 entries that gives one bone twice and
        // leaves another out comes to 18 and is reported.
        if (ids.size() != FighterBones().size()) {
            Fault(animatorPath, "humanBones", std::to_string(ids.size()) + " ids, expected " +
                                                  std::to_string(FighterBones().size()));
        }
    }

    void CheckAnchors()
    {
        const std::string headAnchor = BodyPath("Head") + "/HeadAnchor";
        const GameObject* anchor = Find(headAnchor);
        // FromVoxels(0, 3, 0) is 0.3 along y. The head's cells end 2 voxels above its pivot, so
        // the anchor belongs one voxel over their top.
        if (!anchor || anchor->GetTransform()->LocalPosition() != FromVoxels(0, 3, 0)) {
            Fault(headAnchor, "localPosition", "no head anchor 3 voxels above the head's pivot");
        }
        for (const char* bone : kWeaponAnchorBones) {
            if (!Find(BodyPath(bone) + "/WeaponAnchor")) {
                Fault(BodyPath(bone), "WeaponAnchor", "missing");
            }
        }
    }

    // The named bones, the cut-through groups and the weapon anchors the body and ragdoll name.
    void CheckRagdoll()
    {
        const GameObject* ragdollObject = Find("Ragdoll");
        const auto* ragdoll = ragdollObject ? ragdollObject->GetComponent<Game::DestructibleVoxelRagdoll>() : nullptr;
        const GameObject* bodyObject = Find(kBodyPath);
        const auto* body = bodyObject ? bodyObject->GetComponent<Game::DestructibleVoxelSkinnedMesh>() : nullptr;
        // Both components are needed below, so either one missing ends this step. If both are,
        // only the ragdoll is named, and the body shows up once the ragdoll is in place.
        if (!ragdoll || !body) {
            Fault(ragdoll ? kBodyPath : "Ragdoll", ragdoll ? "Game::DestructibleVoxelSkinnedMesh" : "Game::DestructibleVoxelRagdoll",
                  "missing");
            return;
        }
        const auto& attributes =
            Field<Game::DestructibleVoxelSkinnedMeshAttributes>(*ragdoll, "_destructibleVoxelSkinnedMeshAttributes");
        for (const FighterBone& bone : FighterBones()) {
            // Of the left side only the upper leg has a named field; the other left bones, and the
            // right lower leg and foot, are passed over here.
            if (bone.namedBone.empty()) {
                continue;
            }
            const auto& named = Field<engine::Ref<Game::DestructibleVoxelBone>>(attributes, bone.namedBone);
            if (!named.IsAlive() || named->Name() != bone.name) {
                Fault("Ragdoll", "_destructibleVoxelSkinnedMeshAttributes." + bone.namedBone, "not the bone \"" + bone.name + "\"");
            }
        }
        const auto& groups = Field<std::vector<Game::DestructibleVoxelBoneSplitterList>>(*body, "_destructibleVoxelBoneSplitterLists");
        // The bones of all groups are merged, so their order within and between the groups does
        // not matter. A dead reference adds no name and therefore shows up as a difference from
        // the expected set.
        std::set<std::string> grouped;
        for (const auto& group : groups) {
            for (const auto& bone : group.ConsiderBones) {
                if (bone.IsAlive()) {
                    grouped.insert(bone->Name());
                }
            }
        }
        // These are all the bones of the table except Hips, Spine and Chest, so a bone added to a
        // limb has to be added here too.
        const std::set<std::string> expected = {"UpperLeg.R", "LowerLeg.R", "Foot.R", "UpperLeg.L", "LowerLeg.L", "Foot.L",
                                                "Scapula.R",  "UpperArm.R", "LowerArm.R", "Hand.R", "Scapula.L", "UpperArm.L",
                                                "LowerArm.L", "Hand.L",     "Neck",       "Head"};
        if (groups.size() != 5 || grouped != expected) {
            Fault(kBodyPath, "_destructibleVoxelBoneSplitterLists", "not the legs, the arms with their scapulae and the head");
        }
        const auto& anchors = Field<std::vector<Game::WeaponAnchorInfo>>(*body, "_weaponAnchorInfos");
        for (std::size_t i = 0; i < std::size(kWeaponAnchorBones); ++i) {
            const GameObject* anchor = Find(BodyPath(kWeaponAnchorBones[i]) + "/WeaponAnchor");
            // The size test must stay first, since it guards the indexing after it. The type has
            // to equal the index: entry 0 is the spine's anchor and entry 4 the left or right
            // foot's by its place in kWeaponAnchorBones, here "Foot.R".
            if (i >= anchors.size() || static_cast<std::size_t>(anchors[i].WeaponAnchorType) != i ||
                !anchor || anchors[i].TargetTransform.Get() != anchor->GetTransform()) {
                Fault(kBodyPath, "_weaponAnchorInfos[" + std::to_string(i) + "]", "not the anchor of " + std::string(kWeaponAnchorBones[i]));
            }
        }
    }

    // What the fighter component is wired to: each extra in place with its component and the
    // objects that component works with.
    void CheckExtras()
    {
        CheckComponent<Game::CharacterView>("", "Game::CharacterView");
        // The slot can only be examined when the manager exists; if it does not, CheckComponent
        // has already reported it.
        if (const auto* manager = CheckComponent<Game::CharacterWeaponManager>(kWeaponManagerPath,
                                                                               "Game::CharacterWeaponManager")) {
            CheckMainWeaponSlot(manager->MainWeaponSetting());
        }
        CheckComponent<Game::HumanoidIKController>(BodyPath("Hips") + "/Animated", "Game::HumanoidIKController");
        for (const FighterExtra& extra : kIKTargets) {
            if (const auto* target = CheckComponent<Game::IKTargetController>(extra.path, "Game::IKTargetController")) {
                for (const char* field : {"_chaseSource", "_chaseTarget"}) {
                    if (!Field<engine::Ref<engine::Transform>>(*target, field).IsAlive()) {
                        Fault(extra.path, field, "missing");
                    }
                }
            }
        }
        for (const FighterExtra& extra : kLineMovers) {
            const auto* mover = CheckComponent<Game::LineMover>(extra.path, "Game::LineMover");
            // One arm of the choice is a temporary, so the result is a copy of the reference, kept
            // alive by view until the end of this pass. Without a mover it is a default one, which
            // the test on mover below keeps from being looked at.
            const auto& view = mover ? Field<engine::Ref<Game::LineRendererController>>(*mover, "_lineRendererController")
                                     : engine::Ref<Game::LineRendererController>();
            // The view drops every point unless it has both renderers.
            if (mover && (!view.IsAlive() || !Field<engine::Ref<engine::LineRenderer>>(*view, "_lineRenderer").IsAlive() ||
                          !Field<engine::Ref<Game::LineMeshRenderer>>(*view, "_lineMeshRenderer").IsAlive())) {
                Fault(extra.path, "_lineRendererController", "no line view with both its renderers");
            }
        }
        CheckBounds();
        CheckFighterComponent();
    }

    // The main weapon has to be the sword, spawned at the right hand's anchor and held by that
    // hand's joint. The three are tested separately, so each can give its own fault.
    void CheckMainWeaponSlot(const Game::WeaponSetting& main)
    {
        const std::string hand = BodyPath("Hand.R");
        const GameObject* handObject = Find(hand);
        const GameObject* anchor = Find(hand + "/WeaponAnchor");
        if (main.WeaponId != Game::WeaponData::SwordId()) {
            Fault(kWeaponManagerPath, "_mainWeaponSetting.WeaponId", "not \"" + Game::WeaponData::SwordId() + "\"");
        }
        if (!anchor || main.SpawnAnchor.Get() != anchor->GetTransform()) {
            Fault(kWeaponManagerPath, "_mainWeaponSetting.SpawnAnchor", "not the right hand's weapon anchor");
        }
        // The IsAlive test is not redundant: if the hand had no joint, an empty reference could
        // compare equal to the null component and pass.
        if (!handObject || !main.ConstraintJoint.IsAlive() ||
            main.ConstraintJoint.Get() != handObject->GetComponent<ActiveRagdoll::ActiveRagdollJoint>()) {
            Fault(kWeaponManagerPath, "_mainWeaponSetting.ConstraintJoint", "not the right hand's joint");
        }
    }

    // The fighter component on the root refers to the extras of this tree; an extra that is
    // missing is reported above.
    void CheckFighterComponent()
    {
        // A missing fighter component gives this one fault instead of one for each of the fields
        // below.
        const auto* fighter = CheckComponent<Game::CharacterBase>("", "Game::CharacterBase");
        if (!fighter) {
            return;
        }
        CheckWired<Game::CharacterView>(*fighter, "_characterView", "");
        CheckWired<Game::CharacterWeaponManager>(*fighter, "_characterWeaponManager", kWeaponManagerPath);
        CheckWired<Game::HumanoidIKController>(*fighter, "_humanoidIKController", BodyPath("Hips") + "/Animated");
        CheckWired<Game::DestructibleVoxelRagdoll>(*fighter, "_destructibleVoxelRagdoll", "Ragdoll");
        // If the head bone is missing, CheckBones reports it, and CheckRagdoll does the same for
        // the ragdoll; the calls here only compare references.
        CheckWired<Game::DestructibleVoxelBone>(*fighter, "_headVoxelBone", BodyPath("Head"));
        CheckWired<Game::TriggerEnterEventHandlerBroadcast>(*fighter, "_characterBoundsTriggerEnterHandlersBroadcast",
                                                            kBoundsPath);
        CheckWired<Game::TriggerExitEventHandlerBroadcast>(*fighter, "_characterBoundsTriggerExitHandlersBroadcast",
                                                           kBoundsPath);
        for (const FighterExtra& extra : kIKTargets) {
            CheckWired<Game::IKTargetController>(*fighter, extra.field, extra.path);
        }
        for (const FighterExtra& extra : kLineMovers) {
            CheckWired<Game::LineMover>(*fighter, extra.field, extra.path);
        }
    }

    // Tests that the field refers to the very component found at the path, not merely to one of
    // the right type elsewhere. An empty path means the root. When the component is absent nothing
    // is reported here, which avoids a second fault for the same cause.
    template <class T>
    void CheckWired(const Game::CharacterBase& fighter, const std::string& field, const std::string& path)
    {
        const GameObject* object = path.empty() ? &root_ : Find(path);
        const T* component = object ? object->GetComponent<T>() : nullptr;
        if (component && Field<engine::Ref<T>>(fighter, field).Get() != component) {
            Fault("", field, "not the component at \"" + path + "\"");
        }
    }

    void CheckBounds()
    {
        const GameObject* bounds = Find(kBoundsPath);
        const auto* trigger = bounds ? bounds->GetComponent<engine::SphereCollider>() : nullptr;
        // The trigger is tested first, and it can only be set when bounds is not null, so the
        // layer is read from an existing object. A missing collider, one that is no trigger and a
        // wrong layer all give the same message.
        if (!trigger || !trigger->IsTrigger() ||
            bounds->Layer() != engine::LayerNames::NameToLayer(Game::CharacterBase::CHARACTER_BOUNDS)) {
            Fault(kBoundsPath, "engine::SphereCollider", "no trigger on the layer \"CharacterBounds\"");
        }
        CheckComponent<Game::TriggerEnterEventHandlerBroadcast>(kBoundsPath, "Game::TriggerEnterEventHandlerBroadcast");
        CheckComponent<Game::TriggerExitEventHandlerBroadcast>(kBoundsPath, "Game::TriggerExitEventHandlerBroadcast");
    }

    // Reports a missing object and a missing component alike, then returns null, so a caller that
    // goes on to use the result must test it. The type's name is passed as text because it takes
    // the field's place in the message.
    template <class T>
    const T* CheckComponent(const std::string& path, const std::string& type)
    {
        const GameObject* object = path.empty() ? &root_ : Find(path);
        const T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) {
            Fault(path, type, "missing");
        }
        return component;
    }

    const GameObject& root_;
    std::string_view file_;
    std::vector<std::string> faults_;
};

} // namespace

// An empty result means that no check found a fault. The messages hold their own copy of the file
// name, so they can outlive both arguments.
std::vector<std::string> CheckFighter(const engine::GameObject& root, std::string_view file)
{
    return FighterCheck(root, file).Run();
}

} // namespace fighters
