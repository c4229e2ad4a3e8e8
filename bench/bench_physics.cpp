// Steps the same scene through the engine layer and through Bullet directly, in one process,
// and prints how much the engine layer's median step costs over Bullet's:
//   physics overhead ratio: R
// The scene: a floor, 500 loose debris boxes raining on it, and two 15-bone ragdolls whose
// bones (dynamic boxes) are joined by six-degree-of-freedom joints with locked linear and
// free angular axes, driven toward animated targets; each bone carries its share of 281
// voxel boxes as trigger colliders. Both sides filter pairs the same way, move the triggers
// with their bones, drive the joints with the same QuaternionDrive (Bullet's own springs are
// Euler-angle springs) and use the same solver; only the engine side gathers and delivers
// events. It also prints the hash of the engine scene's state after its first round, which an
// optimisation of the engine layer must leave unchanged:
//   engine scene state hash: H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "bench/support/Statistics.h"
#include "engine/app/StateHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/QuaternionDrive.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// 600 steps of 0.02 s make a scene of 12 seconds, and three rounds give each side 1800 timed steps
// for its median.
constexpr int kSteps = 600;
constexpr float kStep = 0.02f;
constexpr int kRounds = 3;
constexpr int kDebris = 500;
constexpr float kDebrisSize = 0.2f;
constexpr float kVoxel = 0.08f;
// The space left between two bones that a joint connects, so their boxes do not touch in the
// starting pose.
constexpr float kBoneGap = 0.02f;
constexpr float kBoneMass = 10.0f;
constexpr float kDriveSpring = 800.0f;
constexpr float kDriveDamper = 20.0f;
// The raw bodies take this as both their linear and their angular threshold; a body that stays
// slower for a while may be put to sleep.
constexpr float kSleepThreshold = 0.1f;
// The engine's drag of 1 scales velocity by 1 / (1 + dt); Bullet's damping d by (1 - d)^dt.
constexpr float kBulletLinearDamping = 0.63f;
constexpr float kRagdollSpacing = 1.5f;

// A bone's voxels fill a grid three wide and two deep, row by row upwards.
constexpr int kGridWidth = 3;
constexpr int kGridDepth = 2;

// `parent` is an index into kBones, or -1 for the root. Both ragdoll builders look the parent up
// among the bones already made, so a parent must come before its children in the table.
struct BoneLayout {
    const char* name;
    int parent;
    int voxels;
};

// 281 voxels over 15 bones.
constexpr std::array<BoneLayout, 15> kBones = {{{"Hips", -1, 19},
                                                 {"Chest", 0, 19},
                                                 {"Head", 1, 19},
                                                 {"LeftUpperArm", 1, 19},
                                                 {"LeftLowerArm", 3, 19},
                                                 {"LeftHand", 4, 19},
                                                 {"RightUpperArm", 1, 19},
                                                 {"RightLowerArm", 6, 19},
                                                 {"RightHand", 7, 19},
                                                 {"LeftUpperLeg", 0, 19},
                                                 {"LeftLowerLeg", 9, 18},
                                                 {"LeftFoot", 10, 18},
                                                 {"RightUpperLeg", 0, 19},
                                                 {"RightLowerLeg", 12, 18},
                                                 {"RightFoot", 13, 18}}};

int Rows(const BoneLayout& bone)
{
    // Rounds up to whole rows of six: 19 voxels need (19 + 5) / 6 = 4 rows, the top one holding a
    // single voxel, and 18 need 23 / 6 = 3.
    return (bone.voxels + kGridWidth * kGridDepth - 1) / (kGridWidth * kGridDepth);
}

Vector3 BoneSize(const BoneLayout& bone)
{
    // Full extents: 0.24 wide, 0.16 deep, and 0.32 high for 19 voxels or 0.24 for 18. The engine's
    // collider takes them as they are, while Bullet's box shape wants half of them.
    return {kGridWidth * kVoxel, static_cast<float>(Rows(bone)) * kVoxel, kGridDepth * kVoxel};
}

// Where voxel i of a bone sits relative to the bone's centre.
Vector3 VoxelOffset(const BoneLayout& bone, int i)
{
    // The column runs fastest, then the layer, then the row. Voxel 18 of a 19-voxel bone has
    // column 0, layer 0 and row 3, so it sits at x = -0.08, y = 3.5 * 0.08 - 0.16 = 0.12 and z =
    // -0.04.
    int column = i % kGridWidth;
    int layer = (i / kGridWidth) % kGridDepth;
    int row = i / (kGridWidth * kGridDepth);
    return {(static_cast<float>(column) - 1.0f) * kVoxel, (static_cast<float>(row) + 0.5f) * kVoxel -
                                                              BoneSize(bone).y * 0.5f,
            (static_cast<float>(layer) - 0.5f) * kVoxel};
}

float Height(int bone)
{
    return BoneSize(kBones[bone]).y;
}

// The bones' centres in a standing pose, feet on the ground, relative to the ragdoll's origin.
std::array<Vector3, 15> StandingPose()
{
    std::array<Vector3, 15> centres;
    // The body is stacked from the ground up, each centre lying half of both bones' heights plus
    // the gap above the one below: feet 0.12, lower legs 0.38, upper legs 0.68, hips 1.02, chest
    // 1.36, head 1.70. Only the left limbs' sizes are read, so the right ones must have the same
    // voxel counts.
    float legX = BoneSize(kBones[9]).x * 0.5f + kBoneGap * 0.5f;
    float footY = Height(11) * 0.5f;
    float lowerLegY = Height(11) + kBoneGap + Height(10) * 0.5f;
    float upperLegY = lowerLegY + Height(10) * 0.5f + kBoneGap + Height(9) * 0.5f;
    float hipsY = upperLegY + Height(9) * 0.5f + kBoneGap + Height(0) * 0.5f;
    float chestY = hipsY + Height(0) * 0.5f + kBoneGap + Height(1) * 0.5f;
    float headY = chestY + Height(1) * 0.5f + kBoneGap + Height(2) * 0.5f;
    // The arms hang straight down beside the chest, with their tops level with its top. That puts
    // the upper arm at 1.36, the lower arm at 1.02 and the hand at 0.68.
    float armX = BoneSize(kBones[1]).x * 0.5f + kBoneGap + BoneSize(kBones[3]).x * 0.5f;
    float upperArmY = chestY + Height(1) * 0.5f - Height(3) * 0.5f;
    float lowerArmY = upperArmY - Height(3) * 0.5f - kBoneGap - Height(4) * 0.5f;
    float handY = lowerArmY - Height(4) * 0.5f - kBoneGap - Height(5) * 0.5f;
    centres[0] = {0, hipsY, 0};
    centres[1] = {0, chestY, 0};
    centres[2] = {0, headY, 0};
    for (int side = 0; side < 2; ++side) {
        float sign = side == 0 ? -1.0f : 1.0f;
        // Relies on the order of kBones: arms start at 3 (left) and 6 (right), legs at 9 and 12,
        // each with its three bones in a row from the trunk outwards. Reordering the table breaks
        // these indices.
        int arm = 3 + side * 3;
        int leg = 9 + side * 3;
        centres[arm] = {sign * armX, upperArmY, 0};
        centres[arm + 1] = {sign * armX, lowerArmY, 0};
        centres[arm + 2] = {sign * armX, handY, 0};
        centres[leg] = {sign * legX, upperLegY, 0};
        centres[leg + 1] = {sign * legX, lowerLegY, 0};
        centres[leg + 2] = {sign * legX, footY, 0};
    }
    return centres;
}

// The joint sits halfway between a bone's centre and its parent's.
Vector3 JointOffset(const std::array<Vector3, 15>& centres, int bone)
{
    // Must not be called for the root, whose parent of -1 would index outside the array; both
    // builders check this first. The pose has no rotations, so the difference also serves as the
    // anchor in the bone's own frame. For the chest at 1.36 and the hips at 1.02 it is -0.17 in y.
    return (centres[kBones[bone].parent] - centres[bone]) * 0.5f;
}

Vector3 RagdollOrigin(int ragdoll)
{
    // The floor's top is at y = 0, so the feet start 0.3 above it and the ragdolls drop at first.
    return {ragdoll == 0 ? -kRagdollSpacing : kRagdollSpacing, 0.3f, 0};
}

Vector3 DebrisPosition(int i)
{
    // Five layers of ten by ten boxes, 0.6 apart sideways and 0.5 upwards, so boxes of 0.2 start
    // without touching. Box 237 has x = 7, z = 3 and y = 2, which puts it at (1.5, 3.5, -0.9).
    int x = i % 10;
    int z = (i / 10) % 10;
    int y = i / 100;
    return {(static_cast<float>(x) - 4.5f) * 0.6f, 2.5f + static_cast<float>(y) * 0.5f,
            (static_cast<float>(z) - 4.5f) * 0.6f};
}

// The animated pose each joint is driven toward at time t: a few tens of degrees of sway.
Vector3 TargetAngles(int joint, float t)
{
    // The joint's number shifts its phase, so the joints sway out of step with each other. The
    // result depends on nothing but the joint and the time, which gives both scenes the same
    // targets.
    float phase = static_cast<float>(joint);
    return {30.0f * std::sin(3.0f * t + phase), 15.0f * std::sin(2.0f * t + 0.5f * phase),
            20.0f * std::cos(2.5f * t + phase)};
}

double ThreadSeconds()
{
    // CPU time of the calling thread, so time in which other work holds the core is not counted.
    // Work done on another thread would not be counted either.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// ---- Through the engine layer ----

// Counts what a game listens to on its bones: collisions and its voxels' triggers.
class ContactCounter : public engine::Behaviour {
public:
    int contacts = 0;

    // Each handler only adds one, so the time events add to a step is nearly all spent gathering
    // and delivering them.
    void OnTriggerEnter(engine::Collider*) override { ++contacts; }
    void OnTriggerStay(engine::Collider*) override { ++contacts; }
    void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
    void OnCollisionStay(const engine::Collision&) override { ++contacts; }
};

// The scene made of game objects. It adds the ragdolls' joints in the same order as RawScene adds
// its drives, so index i stands for the same joint in both and gets the same target angles. A
// change to the bodies, sizes or settings here needs its counterpart there, or the ratio compares
// different scenes.
class EngineScene {
public:
    EngineScene()
    {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        roots_.push_back(floor);
        for (int ragdoll = 0; ragdoll < 2; ++ragdoll) {
            BuildRagdoll(RagdollOrigin(ragdoll));
        }
        for (int i = 0; i < kDebris; ++i) {
            engine::GameObject* debris = engine::GameObject::Create("Debris");
            debris->GetTransform()->SetPosition(DebrisPosition(i));
            debris->AddComponent<engine::BoxCollider>()->SetSize(Vector3::one * kDebrisSize);
            debris->AddComponent<engine::Rigidbody>();
            roots_.push_back(debris);
        }
    }

    ~EngineScene()
    {
        // Step simulates the default physics scene, which the rounds share, so this round's
        // objects must be gone before the next builds its own. The list holds only the hips of
        // each ragdoll, because the other bones and the voxels are their descendants.
        for (engine::GameObject* root : roots_) {
            engine::DestroyImmediate(root);
        }
        engine::Lifecycle::EndOfFrame();
    }

    void Step(float time)
    {
        // The targets are set before the step, so the drives work toward the pose of this time and
        // not of the one before.
        for (std::size_t i = 0; i < joints_.size(); ++i) {
            joints_[i]->SetTargetRotation(Quaternion::Euler(TargetAngles(static_cast<int>(i), time)));
        }
        engine::PhysicsScene::Default().Simulate(kStep);
    }

private:
    void BuildRagdoll(const Vector3& origin)
    {
        std::array<Vector3, 15> centres = StandingPose();
        std::array<engine::GameObject*, 15> bones{};
        for (std::size_t b = 0; b < kBones.size(); ++b) {
            const BoneLayout& layout = kBones[b];
            // The parent's entry is already filled because the table lists parents first; the hips
            // have none and become the ragdoll's root object.
            engine::Transform* parent = layout.parent < 0 ? nullptr : bones[layout.parent]->GetTransform();
            engine::GameObject* bone = engine::GameObject::Create(layout.name, parent);
            bone->GetTransform()->SetPosition(origin + centres[b]);
            bone->AddComponent<engine::BoxCollider>()->SetSize(BoneSize(layout));
            auto* body = bone->AddComponent<engine::Rigidbody>();
            body->SetMass(kBoneMass);
            // Matched on the raw side by kBulletLinearDamping: over one step of 0.02 s this gives
            // 1 / 1.02 = 0.9804, and Bullet's 0.37^0.02 = 0.9803.
            body->SetDrag(1.0f);
            body->SetAngularDrag(0.0f);
            bone->AddComponent<ContactCounter>();
            for (int v = 0; v < layout.voxels; ++v) {
                engine::GameObject* voxel = engine::GameObject::Create("Voxel", bone->GetTransform());
                voxel->GetTransform()->SetLocalPosition(VoxelOffset(layout, v));
                auto* box = voxel->AddComponent<engine::BoxCollider>();
                box->SetSize(Vector3::one * kVoxel);
                box->SetIsTrigger(true);
            }
            if (layout.parent >= 0) {
                AddJoint(*bone, *bones[layout.parent]->GetComponent<engine::Rigidbody>(), JointOffset(centres, b));
            }
            bones[b] = bone;
        }
        roots_.push_back(bones[0]);
    }

    void AddJoint(engine::GameObject& bone, engine::Rigidbody& parent, const Vector3& anchor)
    {
        using enum engine::ConfigurableJointMotion;
        auto* joint = bone.AddComponent<engine::ConfigurableJoint>();
        joint->SetConnectedBody(&parent);
        // In the bone's own frame. The raw scene has to work out the same point in the parent's
        // frame as well.
        joint->SetAnchor(anchor);
        joint->SetXMotion(Locked);
        joint->SetYMotion(Locked);
        joint->SetZMotion(Locked);
        engine::JointDrive drive{kDriveSpring, kDriveDamper};
        joint->SetAngularXDrive(drive);
        joint->SetAngularYZDrive(drive);
        joints_.push_back(joint);
    }

    std::vector<engine::GameObject*> roots_;
    std::vector<engine::ConfigurableJoint*> joints_;
};

// ---- Through Bullet directly ----

constexpr int kRawBody = 1;

// The pairs the engine lets through: not two parts of one bone, not two solid statics.
class RawPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        // A filter callback replaces Bullet's own test of groups and masks, so that test is
        // repeated here.
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        // Drops a pair only when neither object is a dynamic body and both are solid. A voxel has
        // no contact response, so it may still meet the floor or a voxel of another bone.
        if (objectA->getUserIndex() != kRawBody && objectB->getUserIndex() != kRawBody &&
            objectA->hasContactResponse() && objectB->hasContactResponse()) {
            return false;
        }
        // A bone and its voxels all carry the bone's address, so equal pointers mean parts of one
        // bone. The floor and the debris carry null, which must not count as a match, or debris
        // would never meet debris or the floor.
        const void* boneA = objectA->getUserPointer();
        return boneA == nullptr || boneA != objectB->getUserPointer();
    }
};

// Lets triggers meet statics, as the engine does; skips only two sleeping bodies.
class RawDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override
    {
        // Statics carry the sleeping state, so Bullet's own check would refuse a voxel against the
        // floor as two inactive objects. Anything that is not marked as a body therefore counts as
        // awake here. checkCollideWith still keeps out the two bodies of a joint.
        auto awake = [](const btCollisionObject* o) { return o->getUserIndex() != kRawBody || o->isActive(); };
        return a->checkCollideWith(b) && b->checkCollideWith(a) && (awake(a) || awake(b));
    }
};

class RawScene {
public:
    RawScene()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          voxelShape_(btVector3(1, 1, 1) * (kVoxel * 0.5f)),
          debrisShape_(btVector3(1, 1, 1) * (kDebrisSize * 0.5f)), floorShape_(btVector3(20, 0.5f, 20))
    {
        // Must be set before the first object is added, since pairs are formed as objects enter
        // the world.
        broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bounds are then refreshed for active objects only. Voxels are never active, so Step has
        // to update theirs itself.
        world_.setForceUpdateAllAabbs(false);
        AddStatic(floorShape_, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)), false, nullptr);
        for (int ragdoll = 0; ragdoll < 2; ++ragdoll) {
            BuildRagdoll(RagdollOrigin(ragdoll));
        }
        for (int i = 0; i < kDebris; ++i) {
            Vector3 p = DebrisPosition(i);
            // Debris is no bone, so its user pointer stays null and the pair filter lets it meet
            // everything.
            AddBody(debrisShape_, 1.0f, btVector3(p.x, p.y, p.z), 0.0f, 0.05f, false);
        }
    }

    ~RawScene()
    {
        // Everything is taken out of the world by hand because the owning vectors are declared
        // after world_ and so are destroyed before it; the world would otherwise be left with
        // pointers to freed objects. Constraints go before the bodies they refer to.
        for (auto& drive : drives_) {
            world_.removeConstraint(drive.get());
        }
        for (auto& constraint : constraints_) {
            world_.removeConstraint(constraint.get());
        }
        for (auto& body : bodies_) {
            world_.removeRigidBody(body.get());
        }
        for (auto& object : statics_) {
            world_.removeCollisionObject(object.get());
        }
    }

    void Step(float time)
    {
        for (std::size_t i = 0; i < drives_.size(); ++i) {
            Quaternion target = Quaternion::Euler(TargetAngles(static_cast<int>(i), time));
            drives_[i]->SetTarget(btQuaternion(target.x, target.y, target.z, target.w));
        }
        // With zero substeps Bullet advances by exactly kStep in one step. Otherwise it would cut
        // the time into its own fixed steps of 1/60 s and interpolate between them.
        world_.stepSimulation(kStep, 0);
        for (const Rider& rider : riders_) {
            // The world does not move statics, so each voxel is carried to its bone's new pose
            // here, ready for the collision detection of the next step. A sleeping bone has not
            // moved, and its voxels can be left where they are.
            if (rider.bone->isActive()) {
                btTransform pose = rider.bone->getWorldTransform() * rider.offset;
                rider.voxel->setWorldTransform(pose);
                // Bullet keeps this transform apart from the world transform, so setting one does
                // not change the other.
                rider.voxel->setInterpolationWorldTransform(pose);
                // Without this the broadphase would go on looking for the voxel at its old place.
                world_.updateSingleAabb(rider.voxel);
            }
        }
    }

private:
    // Ties a voxel to the bone that carries it, with the voxel's pose in the bone's frame. Both
    // pointers are borrowed from statics_ and bodies_, which hold each object in a unique_ptr, so
    // it keeps its address while the vectors grow.
    struct Rider {
        btCollisionObject* voxel;
        btRigidBody* bone;
        btTransform offset;
    };

    // The owning bone goes in before the object joins the world, which pairs it at once.
    btCollisionObject* AddStatic(btCollisionShape& shape, const btTransform& pose, bool trigger, void* bone)
    {
        auto& object = statics_.emplace_back(std::make_unique<btCollisionObject>());
        object->setUserPointer(bone);
        object->setCollisionShape(&shape);
        // A trigger's overlaps are still found, but the solver does not push anything apart for
        // them.
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // An inactive object is left out of the world's refresh of bounds in each step, which
        // matters with 562 voxels.
        object->forceActivationState(ISLAND_SLEEPING);
        object->setWorldTransform(pose);
        world_.addCollisionObject(object.get(), 1, -1);
        return object.get();
    }

    btRigidBody* AddBody(btCollisionShape& shape, float mass, const btVector3& position, float linearDamping,
                         float angularDamping, bool bone)
    {
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        // The null motion state makes Bullet take the start pose from the info, which is filled in
        // below, so the body is created only after that.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        info.m_linearDamping = linearDamping;
        info.m_angularDamping = angularDamping;
        info.m_linearSleepingThreshold = kSleepThreshold;
        info.m_angularSleepingThreshold = kSleepThreshold;
        auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        // The mark by which the pair filter and the dispatcher tell dynamic bodies from statics.
        // Like the user pointer, it has to be set before the body joins the world.
        body->setUserIndex(kRawBody);
        // A bone points to itself, which is the same address its voxels are given.
        body->setUserPointer(bone ? body.get() : nullptr);
        world_.addRigidBody(body.get(), 1, -1);
        return body.get();
    }

    void BuildRagdoll(const Vector3& origin)
    {
        std::array<Vector3, 15> centres = StandingPose();
        std::array<btRigidBody*, 15> bones{};
        for (std::size_t b = 0; b < kBones.size(); ++b) {
            const BoneLayout& layout = kBones[b];
            Vector3 half = BoneSize(layout) * 0.5f;
            // Each bone gets a shape of its own, kept in shapes_ because Bullet does not take
            // ownership. All voxels share voxelShape_.
            btCollisionShape& shape = *shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            Vector3 centre = origin + centres[b];
            btRigidBody* bone = AddBody(shape, kBoneMass, btVector3(centre.x, centre.y, centre.z),
                                        kBulletLinearDamping, 0.0f, true);
            for (int v = 0; v < layout.voxels; ++v) {
                Vector3 offset = VoxelOffset(layout, v);
                btTransform local(btQuaternion::getIdentity(), btVector3(offset.x, offset.y, offset.z));
                btCollisionObject* voxel = AddStatic(voxelShape_, bone->getWorldTransform() * local, true, bone);
                riders_.push_back({voxel, bone, local});
            }
            if (layout.parent >= 0) {
                AddJoint(*bone, *bones[layout.parent], JointOffset(centres, b), centres[b] - centres[layout.parent]);
            }
            bones[b] = bone;
        }
    }

    void AddJoint(btRigidBody& bone, btRigidBody& parent, const Vector3& anchor, const Vector3& fromParent)
    {
        // The joint's point seen from the parent. For the chest, `fromParent` is 0.34 and the
        // anchor -0.17 in y, so it lies 0.17 above the hips' centre; both frames then meet at
        // height 1.19 of the pose and the joint starts without error.
        Vector3 inParent = fromParent + anchor;
        btTransform frame(btQuaternion::getIdentity(), btVector3(anchor.x, anchor.y, anchor.z));
        btTransform parentFrame(btQuaternion::getIdentity(), btVector3(inParent.x, inParent.y, inParent.z));
        auto& joint = constraints_.emplace_back(
            std::make_unique<btGeneric6DofSpring2Constraint>(bone, parent, frame, parentFrame));
        for (int axis = 0; axis < 3; ++axis) {
            // Equal limits lock the linear axis. On the angular axes, numbered from 3, a lower
            // limit above the upper one leaves the axis free, so only the drive governs rotation.
            joint->setLimit(axis, 0, 0);
            joint->setLimit(3 + axis, 1, -1);
        }
        // The flag stops the two joined bones from colliding with each other. The drive below
        // links the same pair and need not ask for it again.
        world_.addConstraint(joint.get(), true);
        engine::JointDrive drive{kDriveSpring, kDriveDamper};
        auto& driven = drives_.emplace_back(std::make_unique<engine::QuaternionDrive>(bone, parent));
        driven->SetTwistAndSwing(drive, drive);
        world_.addConstraint(driven.get(), false);
    }

    // The declaration order matters: the dispatcher needs the configuration, and the world needs
    // all of the members above it, so they must be built first and destroyed last.
    btDefaultCollisionConfiguration configuration_;
    RawDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    RawPairFilter filter_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape voxelShape_;
    btBoxShape debrisShape_;
    btBoxShape floorShape_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> constraints_;
    std::vector<std::unique_ptr<engine::QuaternionDrive>> drives_;
    std::vector<Rider> riders_;
};

// ---- Measuring ----

template <class Scene>
void TimeStep(Scene& scene, int step, std::vector<double>& stepSeconds)
{
    // The second clock reading is taken before the result is stored, so growth of the vector is
    // not timed. The step number gives the scene time, 150 being 3 seconds, and both scenes get
    // the same one.
    double start = ThreadSeconds();
    scene.Step(static_cast<float>(step) * kStep);
    stepSeconds.push_back(ThreadSeconds() - start);
}

} // namespace

int main()
{
    std::vector<double> engineSteps;
    std::vector<double> bulletSteps;
    std::string stateHash;
    for (int round = 0; round < kRounds; ++round) {
        // Both scenes are built anew each round and destroyed at its end, so every round starts
        // from the same pose.
        EngineScene engineScene;
        RawScene bulletScene;
        // Step by step in turn, so the machine's load falls on both alike.
        for (int step = 0; step < kSteps; ++step) {
            // The side that goes first changes with each step, so neither always runs on caches
            // the other has just filled.
            if (step % 2 == 0) {
                TimeStep(engineScene, step, engineSteps);
                TimeStep(bulletScene, step, bulletSteps);
            } else {
                TimeStep(bulletScene, step, bulletSteps);
                TimeStep(engineScene, step, engineSteps);
            }
        }
        // Taken while the engine scene is still alive, after all 600 steps. The raw scene has no
        // game objects and does not enter into it.
        if (round == 0) {
            stateHash = engine::StateHash::ToHex(engine::StateHash::OfLiveObjects());
        }
    }
    double engineMedian = bench::Median(engineSteps);
    double bulletMedian = bench::Median(bulletSteps);
    std::printf("engine scene state hash: %s\n", stateHash.c_str());
    std::printf("engine layer median step: %.3f ms\n", engineMedian * 1e3);
    std::printf("raw Bullet median step: %.3f ms\n", bulletMedian * 1e3);
    // A ratio of 1.2 would mean that the engine layer's median step takes 20 percent longer than
    // Bullet's.
    std::printf("physics overhead ratio: %.3f\n", engineMedian / bulletMedian);
    return 0;
}
