/*
 * Builds the fighter as an inactive object tree: physical bones filled with voxel parts, an
 * animated twin skeleton that the joints follow, anchors, and the components that tie them
 * together. Build runs its steps in a fixed order, because later steps look up objects and
 * components that earlier ones made. The bone table, boneObjects_ and twinObjects_ share one
 * index, which is how a bone name leads to its object. Materials, the debris template and the
 * animator controller come from FighterAssets by path and have to be there beforehand, while part
 * meshes are written to it along the way.
 */
#include "tools/fighter/FighterBody.h"

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Mesh.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/behaviours/ObjectShakeAnimation.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelMeshView.h"
#include "game/voxel/DestructibleVoxelParticle.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "game/voxel/WeaponAnchorInfo.h"
#include "game/voxel/VoxelFaceDirection.h"
#include "tools/fighter/FighterAnimations.h"
#include "tools/fighter/FighterAssets.h"
#include "tools/fighter/FighterBones.h"
#include "tools/fighter/FighterLook.h"
#include "tools/fighter/VoxelCubeMesh.h"

namespace fighters {

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vector3Int;

// Entry i here and entry i of kFaceSteps describe the same face, and bit i of an outer mask stands
// for it, so both arrays must keep one order.
constexpr std::array<Game::VoxelFaceDirection, 6> kFaces = {
    Game::VoxelFaceDirection::Front, Game::VoxelFaceDirection::Back, Game::VoxelFaceDirection::Left,
    Game::VoxelFaceDirection::Right, Game::VoxelFaceDirection::Top,  Game::VoxelFaceDirection::Bottom};
constexpr std::array<Vector3Int, 6> kFaceSteps = {Vector3Int(0, 0, 1),  Vector3Int(0, 0, -1), Vector3Int(-1, 0, 0),
                                                  Vector3Int(1, 0, 0),  Vector3Int(0, 1, 0),  Vector3Int(0, -1, 0)};
// The joints' drive damping; the springs are the controller's joint tuning, stiff enough to
// hold the standing pose against the game's gravity.
constexpr float kDriveDamper = 40.0f;
constexpr float kDriveSpring = 20000.0f;
// In voxels above the head's pivot; FromVoxels converts it.
constexpr double kHeadAnchorHeight = 3.0;
// In the order of the weapon anchor types.
constexpr const char* kWeaponAnchorBones[] = {"Spine", "Hand.L", "Hand.R", "Foot.L", "Foot.R"};
// The bone groups the body's cut-through check walks.
constexpr const char* kSplitterGroups[][4] = {{"UpperLeg.R", "LowerLeg.R", "Foot.R", nullptr},
                                              {"UpperLeg.L", "LowerLeg.L", "Foot.L", nullptr},
                                              {"Scapula.R", "UpperArm.R", "LowerArm.R", "Hand.R"},
                                              {"Scapula.L", "UpperArm.L", "LowerArm.L", "Hand.L"},
                                              {"Neck", "Head", nullptr, nullptr}};

Vector3Int Difference(const Vector3Int& a, const Vector3Int& b) { return Vector3Int(a.x - b.x, a.y - b.y, a.z - b.z); }

// The reference leads into the record itself, so assigning to the result sets the field. T cannot
// be deduced and has to be the field's type.
template <class T, class R>
T& Field(R& record, std::string_view name)
{
    return engine::FieldList(record).Get<T>(name);
}

// A voxel of the body during the build. The cell is in the body's grid, not relative to the bone;
// bone is an index into FighterBones(); the component belongs to its game object and is only
// pointed to.
struct Part {
    Vector3Int cell;
    std::size_t bone;
    Game::DestructibleVoxelParts* component;
};

// One builder makes one fighter: the vectors are only appended to, so after a second Build the
// index of a bone would still lead to the first tree.
class FighterBuilder {
public:
    explicit FighterBuilder(FighterAssets& assets) : assets_(assets) {}

    GameObject* Build();

private:
    GameObject* AddBone(const FighterBone& bone, GameObject& parent);
    void AddPhysics(const FighterBone& bone, GameObject& object);
    void AddParts(std::size_t boneIndex);
    void LinkParts();
    std::shared_ptr<engine::Mesh> PartMesh(int texel, int outerMask);
    void AddTwin();
    void AddAnchors();
    void SetUpController(GameObject& ragdoll, GameObject& body);
    void SetUpBody(GameObject& ragdoll, GameObject& body);
    // FindFighterBone returns a pointer into the bone table, so subtracting the table's start
    // gives the index. The name must be in the table.
    GameObject& BoneObject(const char* name) const { return *boneObjects_[FindFighterBone(name) - FighterBones().data()]; }
    static std::vector<engine::HumanBone> HumanMap();

    bool IsRelated(std::size_t a, std::size_t b) const;
    const Part* PartAt(const Vector3Int& cell) const;

    FighterAssets& assets_;
    // Filled in the order of FighterBones(), so a bone's index there is also its index here.
    std::vector<GameObject*> boneObjects_;
    // Same order and indices as boneObjects_.
    std::vector<GameObject*> twinObjects_;
    std::vector<Part> parts_;
    // Holds indices into parts_ and not pointers, because parts_ may move its elements while it
    // grows.
    std::unordered_map<Vector3Int, std::size_t> partAt_;
    // Keyed by texel and outer faces as PartMesh combines them.
    std::map<int, std::shared_ptr<engine::Mesh>> meshes_;
    std::shared_ptr<engine::Material> partMaterial_;
    // Set by AddTwin and read by SetUpController and SetUpBody, so the twin has to come before
    // both.
    engine::Animator* animatedAnimator_ = nullptr;
};

GameObject* FighterBuilder::Build()
{
    partMaterial_ =
        std::static_pointer_cast<engine::Material>(assets_.Load("Materials/VoxelPart", typeid(engine::Material)));
    GameObject* root = GameObject::Create("Fighter");
    // Switched off before any child or component is added, so the tree stays inactive while its
    // references are still being filled.
    root->SetActive(false);
    root->GetTransform()->SetLocalScale(Vector3(kFighterScale, kFighterScale, kFighterScale));
    GameObject* ragdoll = GameObject::Create("Ragdoll", root->GetTransform());
    GameObject* body = GameObject::Create("Body", ragdoll->GetTransform());
    for (const FighterBone& bone : FighterBones()) {
        // Looks the parent up among the bones already made, so the table must list each parent
        // before its children.
        GameObject& parent = bone.parent.empty() ? *body : *boneObjects_[FindFighterBone(bone.parent) - FighterBones().data()];
        boneObjects_.push_back(AddBone(bone, parent));
    }
    for (std::size_t i = 0; i < FighterBones().size(); ++i) {
        AddParts(i);
    }
    // Runs after the parts of all bones exist, since a part may have neighbours in a bone that
    // comes later in the table.
    LinkParts();
    AddTwin();
    AddAnchors();
    // Its fields are filled at the end by SetUpBody, which fetches the component again from this
    // object.
    ragdoll->AddComponent<Game::DestructibleVoxelRagdoll>();
    SetUpController(*ragdoll, *body);
    SetUpBody(*ragdoll, *body);
    return root;
}

GameObject* FighterBuilder::AddBone(const FighterBone& bone, GameObject& parent)
{
    GameObject* object = GameObject::Create(bone.name, parent.GetTransform());
    const FighterBone* parentBone = bone.parent.empty() ? nullptr : FindFighterBone(bone.parent);
    // Pivots are given in the body's grid, so the local position is the difference: a pivot at
    // height 14 under a parent's at 10 sits 4 voxels above it. The root bone lies directly under
    // the body and uses its pivot as it is.
    object->GetTransform()->SetLocalPosition(
        FromVoxels(parentBone ? Difference(bone.pivot, parentBone->pivot) : bone.pivot));
    auto* voxelBone = object->AddComponent<Game::DestructibleVoxelBone>();
    // The body object has no voxel bone, so the root bone is not entered as anyone's child.
    if (auto* parentVoxelBone = parent.GetComponent<Game::DestructibleVoxelBone>()) {
        parentVoxelBone->AddChildBone(voxelBone);
    }
    if (bone.physical) {
        AddPhysics(bone, *object);
    }
    return object;
}

// The joint turns the bone about its pivot (its object's origin) toward its animated twin.
void FighterBuilder::AddPhysics(const FighterBone& bone, GameObject& object)
{
    // A tenth of a voxel in from every side, so neighbouring bones do not touch at rest.
    constexpr double inset = 0.1;
    auto* body = object.AddComponent<engine::Rigidbody>();
    auto* collider = object.AddComponent<engine::BoxCollider>();
    // cellsMax is exclusive, so the difference is the number of cells along each axis.
    const Vector3Int extent = Difference(bone.cellsMax, bone.cellsMin);
    collider->SetCenter(bone.CellsCentreFromPivot());
    // The inset comes off both sides: a bone 4 cells wide gets a box of 3.8 voxels.
    collider->SetSize(FromVoxels(extent.x - 2 * inset, extent.y - 2 * inset, extent.z - 2 * inset));
    auto* joint = object.AddComponent<engine::ConfigurableJoint>();
    const bool root = bone.parent.empty();
    // The root bone may travel freely, which lets the whole body move; the others stay fixed at
    // their pivots and can only turn.
    const engine::ConfigurableJointMotion linear =
        root ? engine::ConfigurableJointMotion::Free : engine::ConfigurableJointMotion::Locked;
    joint->SetXMotion(linear);
    joint->SetYMotion(linear);
    joint->SetZMotion(linear);
    joint->SetAngularXMotion(engine::ConfigurableJointMotion::Free);
    joint->SetAngularYMotion(engine::ConfigurableJointMotion::Free);
    joint->SetAngularZMotion(engine::ConfigurableJointMotion::Free);
    // Only the damping is set here. The spring is zero, and SetUpController puts kDriveSpring into
    // the controller's joint attributes.
    const engine::JointDrive drive{0.0f, kDriveDamper};
    joint->SetAngularXDrive(drive);
    joint->SetAngularYZDrive(drive);
    if (root) {
        // The joint's x axis is the world's up, so a target turned about x turns the body about y.
        joint->SetAxis(Vector3(0, 1, 0));
        joint->SetSecondaryAxis(Vector3(0, 0, 1));
    } else {
        // Connects to the nearest ancestor that has a rigidbody, because bones in between may not
        // be physical. The search begins at the parent, so it cannot find the bone's own body, and
        // the ancestors are complete since they were built first.
        for (engine::Transform* up = object.GetTransform()->Parent(); up; up = up->Parent()) {
            if (auto* connected = up->GetGameObject()->GetComponent<engine::Rigidbody>()) {
                joint->SetConnectedBody(connected);
                break;
            }
        }
    }
    (void)body;
    // AddTwin tells physical bones by this component and sets its target.
    object.AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
}

// Fills the bone's box of cells, from cellsMin up to but not including cellsMax, with one object
// per voxel. Boxes of different bones should not overlap, since partAt_ keeps just one part for a
// cell.
void FighterBuilder::AddParts(std::size_t boneIndex)
{
    const FighterBone& bone = FighterBones()[boneIndex];
    GameObject& boneObject = *boneObjects_[boneIndex];
    auto* voxelBone = boneObject.GetComponent<Game::DestructibleVoxelBone>();
    for (int y = bone.cellsMin.y; y < bone.cellsMax.y; ++y) {
        for (int z = bone.cellsMin.z; z < bone.cellsMax.z; ++z) {
            for (int x = bone.cellsMin.x; x < bone.cellsMax.x; ++x) {
                const Vector3Int cell(x, y, z);
                // The name is the number of parts the bone has so far, so it equals the part's
                // index in VoxelParts.
                GameObject* object =
                    GameObject::Create(std::to_string(voxelBone->VoxelParts.size()), boneObject.GetTransform());
                // The half moves from the cell's corner to its centre: cell 3 with a pivot at 2
                // gives 1.5 voxels.
                object->GetTransform()->SetLocalPosition(FromVoxels(
                    x + 0.5 - bone.pivot.x, y + 0.5 - bone.pivot.y, z + 0.5 - bone.pivot.z));
                // Stays without a mesh until LinkParts knows which faces are outer.
                object->AddComponent<engine::MeshFilter>();
                object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(partMaterial_);
                auto* part = object->AddComponent<Game::DestructibleVoxelParts>();
                part->SetVoxelBone(voxelBone);
                Field<engine::Ref<GameObject>>(*part, "_proxyMeshObj") = object;
                Field<engine::Ref<engine::MeshRenderer>>(*part, "_meshRenderer") = object->GetComponent<engine::MeshRenderer>();
                Field<std::int32_t>(*part, "_voxelsCount") = 1;
                // 24 for each voxel, four for each of six faces, whichever faces turn out to be
                // outer.
                Field<std::int32_t>(*part, "_vertexCount") = 4 * static_cast<std::int32_t>(kFaces.size());
                voxelBone->VoxelParts.emplace_back(part);
                // Taken before the part is appended, so the size is the index it is about to get.
                partAt_[cell] = parts_.size();
                parts_.push_back({cell, boneIndex, part});
            }
        }
    }
    // Set once the loops are done, because it depends on the final number of parts: 8 parts give
    // 192.
    voxelBone->SetVertexCount(4 * static_cast<int>(kFaces.size()) * voxelBone->PartsCount());
}

// True for the same bone and for a direct parent and child in either order. Two children of one
// parent are not related, so their parts are not linked even where they touch in the grid.
bool FighterBuilder::IsRelated(std::size_t a, std::size_t b) const
{
    const auto parentOf = [](std::size_t bone) { return FighterBones()[bone].parent; };
    const std::string& nameA = FighterBones()[a].name;
    const std::string& nameB = FighterBones()[b].name;
    return a == b || parentOf(a) == nameB || parentOf(b) == nameA;
}

// Gives null for an empty cell. The pointer leads into parts_ and holds only while no part is
// added, which is the case once LinkParts runs.
const Part* FighterBuilder::PartAt(const Vector3Int& cell) const
{
    const auto found = partAt_.find(cell);
    return found == partAt_.end() ? nullptr : &parts_[found->second];
}

// Neighbours share a face or an edge; the bottom ones lie one layer toward the bone's parent;
// the same line is the rest of the bone's layer. The mesh shows outer faces where no part lies.
void FighterBuilder::LinkParts()
{
    for (const Part& part : parts_) {
        const FighterBone& bone = FighterBones()[part.bone];
        std::vector<engine::Ref<Game::DestructibleVoxelParts>> neighbours;
        std::vector<engine::Ref<Game::DestructibleVoxelParts>> bottom;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // The distance is 0 for the part itself, 1 across a face, 2 across an edge and
                    // 3 across a corner. Dropping the first and the last leaves at most 18
                    // neighbours.
                    const int distance = std::abs(dx) + std::abs(dy) + std::abs(dz);
                    const Part* other = PartAt(Vector3Int(part.cell.x + dx, part.cell.y + dy, part.cell.z + dz));
                    if (distance == 0 || distance == 3 || !other || !IsRelated(part.bone, other->bone)) {
                        continue;
                    }
                    neighbours.emplace_back(other->component);
                    // Layers are stacked along x when layerAxis is 0 and along y otherwise. The
                    // step is compared with towardParent, so that is -1 or 1; a 0 leaves the
                    // bottom list empty. Parts of a related bone count too, so the layer next to
                    // the parent can rest on the parent's parts.
                    const int step = bone.layerAxis == 0 ? dx : dy;
                    if (bone.towardParent != 0 && step == bone.towardParent) {
                        bottom.emplace_back(other->component);
                    }
                }
            }
        }
        std::vector<engine::Ref<Game::DestructibleVoxelParts>> sameLine;
        for (const Part& other : parts_) {
            const auto layerOf = [&](const Part& p) { return bone.layerAxis == 0 ? p.cell.x : p.cell.y; };
            // Unlike the neighbours, these stay within one bone but need not touch: in a layer of
            // 4 by 4 cells each part lists the 15 others.
            if (&other != &part && other.bone == part.bone && layerOf(other) == layerOf(part)) {
                sameLine.emplace_back(other.component);
            }
        }
        part.component->SetNeighborPartsList(std::move(neighbours), std::move(bottom));
        part.component->SetSameLinePartsList(std::move(sameLine));
        int outerMask = 0;
        for (std::size_t f = 0; f < kFaces.size(); ++f) {
            const Vector3Int& s = kFaceSteps[f];
            // Any part covers a face, even one of an unrelated bone, so this test is wider than
            // the one for neighbours.
            if (!PartAt(Vector3Int(part.cell.x + s.x, part.cell.y + s.y, part.cell.z + s.z))) {
                // A voxel open only at the front and the top gets bits 0 and 4, a mask of 17.
                outerMask |= 1 << f;
            }
        }
        part.component->GetComponent<engine::MeshFilter>()->SetSharedMesh(PartMesh(bone.paletteTexel, outerMask));
    }
}

// One voxel around the part's origin; parts with the same texel and the same outer faces share it.
std::shared_ptr<engine::Mesh> FighterBuilder::PartMesh(int texel, int outerMask)
{
    // The mask has six bits and stays below 64, so no two pairs share a key: texel 2 with mask 17
    // gives 145.
    const int key = texel * 64 + outerMask;
    if (const auto found = meshes_.find(key); found != meshes_.end()) {
        return found->second;
    }
    auto mesh = MakeVoxelCubeMesh(kVoxelSize, outerMask, engine::Vector2(PaletteU(texel), 0.5f));
    // Reached only for a new key; writing the same path again would make FighterAssets throw.
    assets_.WriteMesh("Characters/Meshes/Part" + std::to_string(key), mesh);
    return meshes_[key] = mesh;
}

// One map serves both animators, because the physical bones below the body and the twins below the
// animated object have the same names and nesting.
std::vector<engine::HumanBone> FighterBuilder::HumanMap()
{
    std::vector<engine::HumanBone> map;
    for (const FighterBone& bone : FighterBones()) {
        map.push_back({bone.id, AnimatedPathOf(bone.name)});
    }
    return map;
}

// The animated skeleton rides on the physical hips, so it moves and turns with the body.
void FighterBuilder::AddTwin()
{
    GameObject& hips = *boneObjects_.front();
    GameObject* animated = GameObject::Create("Animated", hips.GetTransform());
    // Undoes the offset of the hips, so this origin falls on the body's origin. The twin of the
    // hips can then take the same local position as the physical hips and coincide with them at
    // rest.
    animated->GetTransform()->SetLocalPosition(FromVoxels(Difference(Vector3Int(), FighterBones().front().pivot)));
    animatedAnimator_ = animated->AddComponent<engine::Animator>();
    // Handed over as a plain pointer to an asset that the store holds.
    animatedAnimator_->SetController(
        static_cast<engine::AnimatorController*>(assets_.Load(kFighterController, typeid(engine::AnimatorController)).get()));
    animatedAnimator_->SetHumanBones(HumanMap());
    for (std::size_t i = 0; i < FighterBones().size(); ++i) {
        const FighterBone& bone = FighterBones()[i];
        // Relies on parents coming first in the table, as Build does.
        GameObject& parent = bone.parent.empty() ? *animated : *twinObjects_[FindFighterBone(bone.parent) - FighterBones().data()];
        GameObject* twin = GameObject::Create(bone.name, parent.GetTransform());
        twin->GetTransform()->SetLocalPosition(boneObjects_[i]->GetTransform()->LocalPosition());
        twinObjects_.push_back(twin);
        // Bones without physics get a twin as well, which keeps the bone paths complete, but have
        // no joint to aim at it.
        if (auto* joint = boneObjects_[i]->GetComponent<ActiveRagdoll::ActiveRagdollJoint>()) {
            Field<engine::Ref<engine::Transform>>(*joint, "_targetTransform") = twin->GetTransform();
        }
    }
}

// The head's anchor above the head's pivot; weapon anchors at the centres of their bones.
void FighterBuilder::AddAnchors()
{
    GameObject* head = boneObjects_[FindFighterBone("Head") - FighterBones().data()];
    GameObject::Create("HeadAnchor", head->GetTransform())
        ->GetTransform()
        ->SetLocalPosition(FromVoxels(0, kHeadAnchorHeight, 0));
    for (const char* name : kWeaponAnchorBones) {
        const FighterBone& bone = *FindFighterBone(name);
        // Each anchor has the same name, and SetUpBody finds it by that name below its bone, so
        // the two must change together.
        GameObject* anchor =
            GameObject::Create("WeaponAnchor", boneObjects_[&bone - FighterBones().data()]->GetTransform());
        anchor->GetTransform()->SetLocalPosition(bone.CellsCentreFromPivot());
    }
}

void FighterBuilder::SetUpController(GameObject& ragdoll, GameObject& body)
{
    // The body's own animator gets the bone map but no controller; the one that plays the clips
    // sits on the twin.
    auto* rig = body.AddComponent<engine::Animator>();
    rig->SetHumanBones(HumanMap());
    // Has to exist before SetUpBody, which links the skinned mesh to it.
    body.AddComponent<Game::DestructibleVoxelMeshView>();
    auto* controller = ragdoll.AddComponent<ActiveRagdoll::ActiveRagdollController>();
    ragdoll.AddComponent<Utilities::ObjectShakeAnimation>();
    GameObject& hips = *boneObjects_.front();
    GameObject& spine = *boneObjects_[FindFighterBone("Spine") - FighterBones().data()];
    Field<engine::Ref<engine::Animator>>(*controller, "_animator") = animatedAnimator_;
    Field<engine::Ref<engine::Animator>>(*controller, "_ragdollAnimator") = rig;
    Field<engine::Ref<engine::Transform>>(*controller, "_rootBone") = hips.GetTransform();
    // The spine has to be a physical bone, since AddPhysics is what gives it the rigidbody and the
    // collider used here.
    Field<engine::Ref<engine::Rigidbody>>(*controller, "_spineRigidbody") = spine.GetComponent<engine::Rigidbody>();
    Field<engine::Ref<engine::Collider>>(*controller, "_spineCollider") = spine.GetComponent<engine::BoxCollider>();
    Field<engine::Ref<ActiveRagdoll::ActiveRagdollJoint>>(*controller, "_rootActiveRagdollJoint") =
        hips.GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
    Field<std::int32_t>(*controller, "_jointLayer") = engine::LayerNames::NameToLayer(kRagdollLayer);
    // The root joint and the other joints have separate attributes; both get the same spring, and
    // the remaining values stay as they are.
    for (const char* tuning : {"_rootActiveRagdollJointAttributes", "_childrenActiveRagdollJointsAttributes"}) {
        auto& attributes = Field<ActiveRagdoll::ActiveRagdollJointAttributes>(*controller, tuning);
        attributes.AngularXDrivePositionSpring = kDriveSpring;
        attributes.AngularYZDrivePositionSpring = kDriveSpring;
    }
}

// The skinned body draws every part; the ragdoll ties it to the joints and hands it its tuning.
void FighterBuilder::SetUpBody(GameObject& ragdoll, GameObject& body)
{
    auto* renderer = body.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMaterial(
        std::static_pointer_cast<engine::Material>(assets_.Load("Materials/VoxelBody", typeid(engine::Material))));
    auto* skinned = body.AddComponent<Game::DestructibleVoxelSkinnedMesh>();
    Field<engine::Ref<Game::DestructibleVoxelBone>>(*skinned, "_rootBone") =
        boneObjects_.front()->GetComponent<Game::DestructibleVoxelBone>();
    Field<engine::Ref<engine::SkinnedMeshRenderer>>(*skinned, "_dynamicRenderer") = renderer;
    Field<engine::Ref<Game::DestructibleVoxelMeshView>>(*skinned, "_meshView") =
        body.GetComponent<Game::DestructibleVoxelMeshView>();
    // The template is dereferenced directly, so it must be in the store before the fighter is
    // built.
    const std::shared_ptr<engine::Object> debris = assets_.Load("Effects/VoxelDebris", typeid(engine::Template));
    const auto& debrisRoot = static_cast<engine::Template&>(*debris).Root();
    // Shares ownership of the template while pointing at the component inside it, so the particle
    // lives as long as this field holds it.
    Field<std::shared_ptr<Game::DestructibleVoxelParticle>>(*skinned, "_destructParticle") =
        std::shared_ptr<Game::DestructibleVoxelParticle>(debris, debrisRoot.GetComponent<Game::DestructibleVoxelParticle>());
    auto& anchors = Field<std::vector<Game::WeaponAnchorInfo>>(*skinned, "_weaponAnchorInfos");
    for (std::size_t i = 0; i < std::size(kWeaponAnchorBones); ++i) {
        Game::WeaponAnchorInfo anchor;
        // The position in kWeaponAnchorBones is the enum value: index 2 gives Hand.R the type
        // whose value is 2.
        anchor.WeaponAnchorType = static_cast<Game::WeaponAnchorTypes>(i);
        // Depends on AddAnchors having placed the anchor below the bone.
        anchor.TargetTransform = BoneObject(kWeaponAnchorBones[i]).GetTransform()->Find("WeaponAnchor");
        anchors.push_back(anchor);
    }
    auto& groups = Field<std::vector<Game::DestructibleVoxelBoneSplitterList>>(*skinned, "_destructibleVoxelBoneSplitterLists");
    for (const auto& group : kSplitterGroups) {
        Game::DestructibleVoxelBoneSplitterList list;
        for (const char* bone : group) {
            // Shorter groups are padded with null, so the last one yields a list of just Neck and
            // Head.
            if (bone != nullptr) {
                list.ConsiderBones.emplace_back(BoneObject(bone).GetComponent<Game::DestructibleVoxelBone>());
            }
        }
        groups.push_back(std::move(list));
    }

    auto* voxelRagdoll = ragdoll.GetComponent<Game::DestructibleVoxelRagdoll>();
    Field<engine::Ref<engine::Animator>>(*voxelRagdoll, "_animator") = animatedAnimator_;
    Field<engine::Ref<Game::DestructibleVoxelSkinnedMesh>>(*voxelRagdoll, "_destructibleVoxelSkinnedMesh") = skinned;
    Field<engine::Ref<ActiveRagdoll::ActiveRagdollController>>(*voxelRagdoll, "_activeRagdollController") =
        ragdoll.GetComponent<ActiveRagdoll::ActiveRagdollController>();
    Field<engine::Ref<Utilities::ObjectShakeAnimation>>(*voxelRagdoll, "_bodyViewShaker") =
        ragdoll.GetComponent<Utilities::ObjectShakeAnimation>();
    // Pairs a field of the ragdoll with the bone whose rigidbody it takes; these bones have to be
    // physical too.
    const std::pair<const char*, const char*> bodies[] = {
        {"_headRigidbody", "Head"}, {"_spineRigidbody", "Spine"}, {"_rightHandRigidbody", "Hand.R"}, {"_upperBodyRigidbody", "Chest"}};
    for (const auto& [field, bone] : bodies) {
        Field<engine::Ref<engine::Rigidbody>>(*voxelRagdoll, field) = BoneObject(bone).GetComponent<engine::Rigidbody>();
    }
    auto& attributes = Field<Game::DestructibleVoxelSkinnedMeshAttributes>(*voxelRagdoll, "_destructibleVoxelSkinnedMeshAttributes");
    for (const FighterBone& bone : FighterBones()) {
        // A bone's namedBone is the name of the attribute field that refers to it, so the bone
        // table decides which fields are filled. Bones with an empty one are passed over.
        if (!bone.namedBone.empty()) {
            engine::FieldList(attributes).Get<engine::Ref<Game::DestructibleVoxelBone>>(bone.namedBone) =
                BoneObject(bone.name.c_str()).GetComponent<Game::DestructibleVoxelBone>();
        }
    }
    auto& parts = Field<Game::DestructibleVoxelPartsAttributes>(*voxelRagdoll, "_destructibleVoxelPartsAttributes");
    parts.TagName = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
    parts.LayerId = engine::LayerNames::NameToLayer(kPartLayer);
    parts.TrailMaterial =
        std::static_pointer_cast<engine::Material>(assets_.Load("Materials/VoxelTrail", typeid(engine::Material)));
}

} // namespace

// The builder goes away with the call while the tree lives on, still inactive. A second call on
// the same store would write the same part meshes again and throw.
engine::GameObject* BuildFighter(FighterAssets& assets) { return FighterBuilder(assets).Build(); }

} // namespace fighters
