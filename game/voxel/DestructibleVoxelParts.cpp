/*
 * Runs the life of one voxel part: it takes hits, breaks off its body, falls, and can later fly to
 * a joint and join a body. Initialize copies the attributes, builds the trail, material and
 * collider, and subscribes to neighbours; it has to come before damage and adsorption calls.
 * Damage lowers the hit points until Destruct detaches the part and raises OnDestructed, which
 * neighbours count to decide on their own collapse. ManualUpdate drives the same-line, hiding,
 * collapse and flight timers, while the adsorption interval timer has its own update call.
 */
#include "game/voxel/DestructibleVoxelParts.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Mesh.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LayerUtilities.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/MathUtilities.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelMesh.h"
#include "game/voxel/DestructibleVoxelMeshAttributesBase.h"
#include "game/voxel/DestructibleVoxelRagdollPartsView.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "game/voxel/LayerManager.h"

namespace Game {

namespace {

constexpr const char* kPartsLayerName = "DestructibleVoxelPartMesh";

// Walks up to the root and puts each parent's name in front, so "Hand" under "Arm" under "Robot"
// gives "Robot/Arm/Hand". Log messages can then tell apart parts that share a name.
std::string ObjectPath(const engine::Transform* transform)
{
    std::string path = transform->GetGameObject()->Name();
    for (const engine::Transform* parent = transform->Parent(); parent != nullptr; parent = parent->Parent()) {
        path = parent->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

} // namespace

// Clears part first, so the caller gets null when the tag test fails and the lookup is skipped.
// Destruct sets the proxy's tag to "Untagged", so a detached part that is its own proxy is not
// found by its body tag until StopAdsorption restores it.
bool DestructibleVoxelParts::TryGetComponentWithTag(const engine::GameObject* gameObject, std::string_view tagName,
                                                    DestructibleVoxelParts*& part)
{
    part = nullptr;
    return gameObject->CompareTag(tagName) && gameObject->TryGetComponent(part);
}

bool DestructibleVoxelParts::TryGetComponentWithLayer(const engine::GameObject* gameObject,
                                                      DestructibleVoxelParts*& part)
{
    part = nullptr;
    return Utilities::LayerUtilities::IsLayerInLayerMask(gameObject->Layer(),
                                                         LayerManager::NameToMask(kPartsLayerName)) &&
           gameObject->TryGetComponent(part);
}

// Falls back to the part's own object when the proxy is unset or gone, so callers need no null
// check.
engine::GameObject* DestructibleVoxelParts::ProxyMeshObject() const
{
    engine::GameObject* proxy = _proxyMeshObj.Get();
    return proxy != nullptr ? proxy : GetGameObject();
}

std::string DestructibleVoxelParts::PathName() const { return ObjectPath(GetTransform()); }

// The order matters. The owner is stored before SubscribeNeighbors, which compares each
// neighbour's body with it, and the hit points are set before InitializeMaterial, which writes
// their ratio to the material.
void DestructibleVoxelParts::Initialize(DestructibleVoxelMesh* owner,
                                        const DestructibleVoxelMeshAttributesBase& bodyAttributes,
                                        const DestructibleVoxelPartsAttributes& partsAttributes)
{
    _destructibleVoxelPartsAttributes = partsAttributes;
    _ownerDestructibleVoxelMesh = owner;
    _physicsParent = bodyAttributes.PhysicsParent;
    _useSelfCollider = partsAttributes.UseSelfCollider;
    _pseudoPhysicsEnabled = partsAttributes.PseudoPhysicsEnabled;
    _pseudoPhysicsParameters = partsAttributes.PseudoPhysicsParameters;

    engine::GameObject* proxy = ProxyMeshObject();
    _defaultTagName = partsAttributes.TagName;
    proxy->SetTag(_defaultTagName);
    proxy->SetLayer(partsAttributes.LayerId);

    InitializeHitPoint(bodyAttributes);
    InitializeTrail();
    InitializeMaterial();
    InitializeCollider();

    _autoHiddenDurationWhenDestructed = partsAttributes.AutoHiddenDurationWhenDestructed;
    _checkableSameLineDuration = partsAttributes.CheckableSameLineDuration;
    SubscribeNeighbors();

    // Created but not started; StartBeginAdsorptionIntervalTimer draws a new length and starts it.
    // Before this line has run, the interval timer queries report false.
    _adsorptionIntervalTimer = std::make_unique<Utilities::Timer>(
        engine::Random::Range(partsAttributes.AdsorptionMinInterval, partsAttributes.AdsorptionMaxInterval));

    engine::Transform* transform = GetTransform();
    _initialLocalPosition = transform->LocalPosition();
    EnabledPhysics(false);
    _myTransform = transform;
    _prevScale = transform->LocalScale();
    _prevPos = transform->LocalPosition();
    _prevRot = transform->LocalRotation();
}

// A positive value on the parent bone wins; zero, a negative value or a missing bone selects the
// attributes instead. Both reinforcement rates then scale the base: 10 with rates 2 and 1.5 gives
// 30. A bone passed to SetVoxelBone after this has no effect on the hit points.
void DestructibleVoxelParts::InitializeHitPoint(const DestructibleVoxelMeshAttributesBase& bodyAttributes)
{
    const DestructibleVoxelBone* bone = _parentVoxelBone.Get();
    const double base = bone != nullptr && bone->InitialPartsHitPoint() > 0.0f
                            ? static_cast<double>(bone->InitialPartsHitPoint())
                            : _destructibleVoxelPartsAttributes.HitPoint;
    _totalReinforcementRate = bodyAttributes.ReinforcementRate * _reinforcementRate;
    _maxHitPoint = Utilities::MathUtilities::ToFiniteOrMax(_totalReinforcementRate * base);
    _hitPoint = _maxHitPoint;
}

// Reuses a trail renderer already on the object, so repeated set-up does not stack them. It starts
// disabled, and Destruct turns it on when the part breaks off.
void DestructibleVoxelParts::InitializeTrail()
{
    engine::TrailRenderer* trail = GetComponent<engine::TrailRenderer>();
    if (trail == nullptr) {
        trail = GetGameObject()->AddComponent<engine::TrailRenderer>();
    }
    const DestructibleVoxelPartsAttributes& attributes = _destructibleVoxelPartsAttributes;
    trail->SetSharedMaterial(attributes.TrailMaterial);
    trail->shadowCastingMode = engine::ShadowCastingMode::Off;
    trail->startWidth = attributes.TrailStartWidth;
    trail->endWidth = attributes.TrailEndWidth;
    trail->time = attributes.TrailAliveTime;
    trail->minVertexDistance = attributes.TrailMinVertexPosition;
    trail->SetEnabled(false);
    _trailRenderer = trail;
}

// The attributes' material, if there is one, is assigned before GetMaterial is called, so
// _materialInstance comes from the replacement. On the error path _materialInstance is not
// written, and the view methods skip their work while it is null.
void DestructibleVoxelParts::InitializeMaterial()
{
    if (!_meshRenderer.IsSet()) {
        _meshRenderer = GetComponent<engine::MeshRenderer>();
    }
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer != nullptr && _destructibleVoxelPartsAttributes.Material != nullptr) {
        renderer->SetSharedMaterial(_destructibleVoxelPartsAttributes.Material);
    }
    if (renderer == nullptr || renderer->SharedMaterial() == nullptr) {
        Utilities::LoggerProxy::LogError("[DestructibleVoxelParts.Initialize] " + PathName() +
                                         ": _meshRenderer has no material; the part shows no damage");
        return;
    }
    _materialInstance = renderer->GetMaterial();
    WriteDamageView();
}

// Builds a box only when _useSelfCollider is set, so _collider may stay empty and its users test
// for null. Extents are half sizes: (0.5, 1, 0.5) gives a box of (1, 2, 1). Without a mesh the box
// keeps the size it was created with.
void DestructibleVoxelParts::InitializeCollider()
{
    if (engine::Collider* old = _collider.Get()) {
        engine::DestroyImmediate(old);
    }
    _collider = engine::Ref<engine::Collider>();
    if (!_useSelfCollider) {
        return;
    }
    auto* box = GetGameObject()->AddComponent<engine::BoxCollider>();
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter != nullptr && filter->SharedMesh() != nullptr) {
        const engine::Bounds& bounds = filter->SharedMesh()->GetBounds();
        box->SetCenter(bounds.center);
        box->SetSize(bounds.extents * 2.0f);
    }
    box->SetIsTrigger(_defaultTriggered);
    _collider = box;
}

// The neighbour's body is looked up through its parents rather than its stored owner, so the test
// works even when that neighbour has not been initialized yet. The field name serves only the
// warning text.
bool DestructibleVoxelParts::IsUsableNeighbor(const engine::Ref<DestructibleVoxelParts>& neighbor,
                                              const char* field) const
{
    const DestructibleVoxelParts* part = neighbor.Get();
    if (part == nullptr) {
        Utilities::LoggerProxy::LogWarning("[DestructibleVoxelParts.Initialize] " + PathName() + ": " + field +
                                           " holds none; skipped");
        return false;
    }
    if (part->GetGameObject()->GetComponentInParent<DestructibleVoxelMesh>(true) != _ownerDestructibleVoxelMesh.Get()) {
        Utilities::LoggerProxy::LogWarning("[DestructibleVoxelParts.Initialize] " + PathName() + ": " + field +
                                           " holds " + part->PathName() + " of another body; skipped");
        return false;
    }
    return true;
}

// Only the neighbour list is subscribed to. The bottom list is just counted, since the event of a
// part that is in both lists already arrives through the first. _hasNeighborBottomParts remembers
// whether there was a usable bottom neighbour at the start, so a part that had none is not taken
// for one that lost its support.
void DestructibleVoxelParts::SubscribeNeighbors()
{
    int neighbors = 0;
    for (const engine::Ref<DestructibleVoxelParts>& neighbor : _neighborPartsList) {
        if (IsUsableNeighbor(neighbor, "_neighborPartsList")) {
            neighbor->OnDestructed.Subscribe(this, &DestructibleVoxelParts::OnDestructedNearestParts);
            ++neighbors;
        }
    }
    int bottomNeighbors = 0;
    for (const engine::Ref<DestructibleVoxelParts>& neighbor : _neighborBottomPartsList) {
        bottomNeighbors += IsUsableNeighbor(neighbor, "_neighborBottomPartsList") ? 1 : 0;
    }
    WarnBottomNeighborsOutsideNeighbors();
    _currentNeighborPartsCount = static_cast<float>(neighbors);
    _currentNeighborBottomPartsCount = static_cast<float>(bottomNeighbors);
    _hasNeighborBottomParts = bottomNeighbors > 0;
}

// A part hears only its neighbours, so such a bottom neighbour can never count down.
void DestructibleVoxelParts::WarnBottomNeighborsOutsideNeighbors() const
{
    for (const engine::Ref<DestructibleVoxelParts>& bottom : _neighborBottomPartsList) {
        const DestructibleVoxelParts* part = bottom.Get();
        if (part != nullptr && std::none_of(_neighborPartsList.begin(), _neighborPartsList.end(),
                                            [part](const auto& each) { return each.Get() == part; })) {
            Utilities::LoggerProxy::LogWarning("[DestructibleVoxelParts.Initialize] " + PathName() +
                                               ": _neighborBottomPartsList holds " + part->PathName() +
                                               ", which _neighborPartsList lacks");
        }
    }
}

void DestructibleVoxelParts::ManualUpdate()
{
    if (_checkSameLineTimer != nullptr) {
        _checkSameLineTimer->ManualUpdate();
    }
    if (_autoHiddenTimer != nullptr) {
        _autoHiddenTimer->ManualUpdate({}, [this] { HideAfterDestructed(); });
    }
    // The collapse passes on the damage copied when the timer was started, or null if the
    // neighbour broke without damage data.
    if (_autoDestructTimerWhenEmptyNearestParts != nullptr) {
        _autoDestructTimerWhenEmptyNearestParts->ManualUpdate(
            {}, [this] { Destruct(_cachedDamageData ? &*_cachedDamageData : nullptr); });
    }
    // The local shared_ptr keeps the timer alive during this call: its callbacks can reach
    // StopAdsorption, which resets _adsorptionMoveTimer. Without the copy the timer would be
    // destroyed while its own update is still running.
    if (const std::shared_ptr<Utilities::Timer> flight = _adsorptionMoveTimer) {
        flight->ManualUpdate();
    }
    if (Utilities::PseudoPhysicsObject* pseudo = _pseudoPhysicsObject.Get()) {
        pseudo->ManualUpdate();
    }
}

// Returns true when the hit leaves no hit points. Negative damage is refused, so it cannot heal,
// and the result stops at zero: 10 points minus 12 gives 0. A hit of zero still raises OnDamaged
// while points remain. Listeners get a pointer to the caller's object and must copy what they want
// to keep.
bool DestructibleVoxelParts::ApplyDamage(const DamageData& damageData)
{
    if (damageData.Damage < 0.0) {
        return false;
    }
    _hitPoint = std::max(0.0, _hitPoint - damageData.Damage);
    if (_hitPoint <= 0.0) {
        Destruct(&damageData);
        PushRigidbody(damageData);
        return true;
    }
    WriteDamageView();
    OnDamaged.Raise(this, &damageData);
    return false;
}

// Takes the same path for damage without a force, so listeners get null and Destruct pushes
// nothing.
bool DestructibleVoxelParts::ApplyDamage(double damage)
{
    if (damage < 0.0) {
        return false;
    }
    _hitPoint = std::max(0.0, _hitPoint - damage);
    if (_hitPoint <= 0.0) {
        Destruct(nullptr);
        return true;
    }
    WriteDamageView();
    OnDamaged.Raise(this, nullptr);
    return false;
}

// Has no effect without a rigidbody, which is the case while physics is off and in pseudo physics
// mode.
void DestructibleVoxelParts::PushRigidbody(const DamageData& damageData)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->AddForce(damageData.Force, damageData.ForceMode);
        body->AddTorque(damageData.Torque, engine::ForceMode::Force);
    }
}

// Takes effect once: a hit and the collapse timer can both ask for it, and the flag turns the
// later one away. damageData may be null, which means there is no force to apply.
void DestructibleVoxelParts::Destruct(const DamageData* damageData)
{
    if (_isDestructed) {
        return;
    }
    UpdateReceiveDamageShockView(engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, true);
    // A part that was hidden before shows again once it breaks off, because UpdateBindPose reads
    // this flag.
    _meshVisible = true;
    _isDestructed = true;
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->SetEnabled(true);
    }
    // Opens the time window that CheckableSameLine measures from _checkSameLineStartedTime.
    _checkSameLineTimer = std::make_unique<Utilities::Timer>(_checkableSameLineDuration);
    _checkSameLineTimer->Start();
    _checkSameLineStartedTime = engine::Time::PhysicsTime();

    engine::GameObject* proxy = ProxyMeshObject();
    proxy->SetTag("Untagged");
    // The physics root is preferred as the new parent; the body's PhysicsParent is used only when
    // no root can be resolved.
    engine::Transform* root = PhysicsRoot::ResolveTransform();
    proxy->GetTransform()->SetParent(root != nullptr ? root : _physicsParent.Get(), true);

    if (engine::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(_destructibleVoxelPartsAttributes.ColliderTriggerWhenDestructed);
    }
    // This creates the rigidbody that the push below acts on. In the other order PushRigidbody
    // would find none and the force would be lost.
    EnabledPhysics(true);
    if (damageData != nullptr) {
        PushRigidbody(*damageData);
    }
    if (_destructibleVoxelPartsAttributes.EnabledAutoHiddenWhenDestructed) {
        _autoHiddenTimer = std::make_unique<Utilities::Timer>(_autoHiddenDurationWhenDestructed);
        _autoHiddenTimer->Start();
    }
    // Raised last, so listeners see a part that is already marked, reparented and under physics.
    // Neighbours answer in OnDestructedNearestParts by starting a timer at most, so one break does
    // not run through the whole body inside this call.
    OnDestructed.Raise(this, damageData);
}

// Changes only the flag and the trail; the object, its collider and its physics remain. The mesh
// vanishes when UpdateBindPose next reads the flag.
void DestructibleVoxelParts::HideAfterDestructed()
{
    _meshVisible = false;
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->SetEnabled(false);
    }
}

void DestructibleVoxelParts::SetTrailEnabled(bool enabled)
{
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->SetEnabled(enabled);
    }
}

// Each start draws a new length from the attribute range, so parts started together need not
// become ready together. It uses the timer that Initialize creates.
void DestructibleVoxelParts::StartBeginAdsorptionIntervalTimer()
{
    const DestructibleVoxelPartsAttributes& attributes = _destructibleVoxelPartsAttributes;
    if (!attributes.EnabledAdsorption) {
        return;
    }
    _adsorptionIntervalTimer->SetDuration(
        engine::Random::Range(attributes.AdsorptionMinInterval, attributes.AdsorptionMaxInterval));
    _adsorptionIntervalTimer->Start();
}

void DestructibleVoxelParts::StopBeginAdsorptionIntervalTimer()
{
    if (_destructibleVoxelPartsAttributes.EnabledAdsorption) {
        _adsorptionIntervalTimer->Stop();
    }
}

bool DestructibleVoxelParts::ManualUpdateAdsorptionIntervalTimer()
{
    if (_adsorptionIntervalTimer == nullptr) {
        return false;
    }
    _adsorptionIntervalTimer->ManualFixedUpdate();
    return _adsorptionIntervalTimer->IsCompleted();
}

// Prepares the flight and starts it; the movement itself happens through ManualUpdate. The joint
// is captured as a Ref because it may be destroyed on the way, and the callbacks then receive
// null.
void DestructibleVoxelParts::StartAdsorptionJoint(DestructibleVoxelSkinnedMesh* /*targetBody*/,
                                                  ActiveRagdoll::ActiveRagdollJoint* targetJoint)
{
    const DestructibleVoxelPartsAttributes& attributes = _destructibleVoxelPartsAttributes;
    if (!attributes.EnabledAdsorption) {
        return;
    }
    _adsorptionMoveTimer = std::make_shared<Utilities::Timer>(
        engine::Random::Range(attributes.AdsorptionMoveMinDuration, attributes.AdsorptionMoveMaxDuration));
    const engine::Ref<ActiveRagdoll::ActiveRagdollJoint> joint(targetJoint);
    // The handlers are attached before Start, so the started event is not missed. Physics goes off
    // for the flight, or gravity would pull against the move.
    _adsorptionMoveTimer->OnStarted.Subscribe([this] { EnabledPhysics(false); });
    _adsorptionMoveTimer->OnUpdate.Subscribe([this, joint](float rate) { UpdateAdsorptionMove(joint.Get(), rate); });
    _adsorptionMoveTimer->OnCompleted.Subscribe([this, joint] { StopAdsorption(joint.Get()); });
    _adsorptionMoveTimer->Start();
}

// The rate applies to the distance still left, not to the one at take-off, so the part closes in
// sooner than the rate alone suggests: from 10 units, rate 0.5 leaves 5 and a following 0.6 leaves
// 2. The joint's position is read anew each time, so a moving joint is followed. The threshold is
// compared with the distance from before this step.
void DestructibleVoxelParts::UpdateAdsorptionMove(ActiveRagdoll::ActiveRagdollJoint* targetJoint, float rate)
{
    if (targetJoint == nullptr) {
        StopAdsorption(nullptr);
        return;
    }
    const engine::Vector3 position = GetTransform()->Position();
    const engine::Vector3 toJoint = targetJoint->WorldPosition() - position;
    PlaceAt(position + toJoint * engine::Clamp01(rate));
    if (toJoint.Magnitude() < _destructibleVoxelPartsAttributes.EnabledAdsorptionDistanceThreshold) {
        StopAdsorption(targetJoint);
    }
}

// Ends the flight by joining a body or by falling. Arrival, a lost joint and the end of the timer
// all lead here, so the timer is reset at once and a second call returns at the null check.
void DestructibleVoxelParts::StopAdsorption(ActiveRagdoll::ActiveRagdollJoint* targetJoint)
{
    if (_adsorptionMoveTimer == nullptr) {
        return;
    }
    _adsorptionMoveTimer->Stop();
    _adsorptionMoveTimer.reset();

    // A joint that is gone, or one without a voxel bone, leaves no body to join.
    DestructibleVoxelBone* bone = targetJoint != nullptr ? targetJoint->DestructibleVoxelBone() : nullptr;
    DestructibleVoxelSkinnedMesh* body = bone != nullptr ? bone->OwnerDestructibleVoxelSkinnedMesh() : nullptr;
    if (body == nullptr || body->IsDead()) {
        FallAfterAdsorption();
        return;
    }
    // The target may have broken during the flight. A living bone of the same body then takes its
    // place, and the part is moved there because it flew towards the old one. With no such bone
    // left it falls.
    if (targetJoint->IsBroken() || bone->IsDestructed()) {
        bone = body->PickAliveBone();
        if (bone == nullptr) {
            FallAfterAdsorption();
            return;
        }
        PlaceAt(bone->GetTransform()->Position());
    }
    bone->JoinParts(this);
    if (_destructibleVoxelPartsAttributes.HidePartsWhenAdsorpted) {
        _meshVisible = false;
        SetTrailEnabled(false);
    }
    _ownerDestructibleVoxelMesh = body;
    body->JoinParts(this);
    ProxyMeshObject()->SetTag(_defaultTagName);
    EnabledPhysics(false);
    // It stays marked as detached: no later hit damages or detaches it, and the receiver
    // counts its voxels for good.
    _isDestructed = true;
}

// The flight switched physics off, so a part that joins nothing needs it back in order to drop.
void DestructibleVoxelParts::FallAfterAdsorption()
{
    EnabledPhysics(true);
    SetTrailEnabled(false);
}

// A rigidbody, if present, is moved directly so that it and the transform do not disagree. Once
// physics is off there is none, and the transform is set instead.
void DestructibleVoxelParts::PlaceAt(const engine::Vector3& position)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(position);
    } else {
        GetTransform()->SetPosition(position);
    }
}

// Switches between three states: no physics, pseudo physics or a rigidbody. _pseudoPhysicsEnabled
// is taken from the attributes in Initialize and decides which of the last two is used.
void DestructibleVoxelParts::EnabledPhysics(bool enable)
{
    _enabledPhysics = enable;
    if (!enable) {
        DisablePhysics();
    } else if (_pseudoPhysicsEnabled) {
        EnablePseudoPhysics();
    } else {
        EnableRigidbodyPhysics();
    }
}

// The component is added only when none is alive, so a repeated call does not restart it. The
// ground height is roughly the mean half size of the collider: extents of 0.5 on each axis give
// 1.5 * 0.33 = 0.495. Without a collider no height is set.
void DestructibleVoxelParts::EnablePseudoPhysics()
{
    engine::Collider* collider = _collider.Get();
    if (!_pseudoPhysicsObject.IsAlive()) {
        auto* pseudo = GetGameObject()->AddComponent<Utilities::PseudoPhysicsObject>();
        pseudo->Initialize(_pseudoPhysicsParameters);
        if (collider != nullptr) {
            const engine::Vector3 extents = collider->GetBounds().extents;
            pseudo->SetGroundHeight((extents.x + extents.y + extents.z) * 0.33f);
        }
        _pseudoPhysicsObject = pseudo;
    }
    if (collider != nullptr) {
        collider->SetIsTrigger(true);
    }
}

// DisablePhysics destroys the body, so this may be working on a new one; mass, drag and the other
// settings are therefore written on each call.
void DestructibleVoxelParts::EnableRigidbodyPhysics()
{
    engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) {
        body = GetGameObject()->AddComponent<engine::Rigidbody>();
        _rigidbody = body;
    }
    LayerManager::SetLayerDefault(GetGameObject());
    const DestructibleVoxelPartsAttributes& attributes = _destructibleVoxelPartsAttributes;
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    body->SetMass(attributes.Mass);
    body->SetDrag(attributes.Drag);
    body->SetAngularDrag(attributes.AngularDrag);
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(false);
    }
}

// Destroys the components instead of pausing them, so velocity is not kept. Clearing the
// references makes the next enable create new ones. The collider remains as a trigger, which
// reports overlaps but pushes nothing.
void DestructibleVoxelParts::DisablePhysics()
{
    if (Utilities::PseudoPhysicsObject* pseudo = _pseudoPhysicsObject.Get()) {
        engine::DestroyImmediate(pseudo);
    }
    _pseudoPhysicsObject = engine::Ref<Utilities::PseudoPhysicsObject>();
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        engine::DestroyImmediate(body);
    }
    _rigidbody = engine::Ref<engine::Rigidbody>();
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(true);
    }
}

// Starts the collapse timer once few enough neighbours remain. With 4 usable neighbours and a rate
// of 0.25 the threshold is 1, so the count goes 3, 2, 1 and the third loss starts it. Losses after
// that are ignored, so the first trigger fixes both the delay and the damage data.
void DestructibleVoxelParts::OnDestructedNearestParts(DestructibleVoxelParts* neighbor, const DamageData* damageData)
{
    if (!_destructibleVoxelPartsAttributes.EnabledAutoDestructWhenEmptyNearestParts || _isDestructed ||
        _autoDestructTimerWhenEmptyNearestParts != nullptr) {
        return;
    }
    _currentNeighborPartsCount -= 1.0f;
    const float threshold = _destructibleVoxelPartsAttributes.AutoDestructRateEmptyNearestParts *
                            static_cast<float>(_neighborPartsList.size());
    if (_currentNeighborPartsCount <= threshold) {
        BeginAutoDestructTimerWhenEmptyNearestParts(damageData);
        return;
    }
    // Support from below is a separate rule: losing the last counted bottom neighbour starts the
    // timer even if enough others remain.
    if (!_hasNeighborBottomParts) {
        return;
    }
    const bool isBottom = std::any_of(_neighborBottomPartsList.begin(), _neighborBottomPartsList.end(),
                                      [neighbor](const auto& each) { return each.Get() == neighbor; });
    if (isBottom) {
        _currentNeighborBottomPartsCount -= 1.0f;
        if (_currentNeighborBottomPartsCount <= 0.0f) {
            BeginAutoDestructTimerWhenEmptyNearestParts(damageData);
        }
    }
}

// The timer fires in a later ManualUpdate, when the object behind the pointer may be gone, so the
// data is copied. The reset keeps older data from being used when this break carries none.
void DestructibleVoxelParts::BeginAutoDestructTimerWhenEmptyNearestParts(const DamageData* damageData)
{
    _autoDestructTimerWhenEmptyNearestParts = std::make_unique<Utilities::Timer>(
        _destructibleVoxelPartsAttributes.AutoDestructIntervalWhenEmptyNearestParts);
    _cachedDamageData.reset();
    if (damageData != nullptr) {
        _cachedDamageData = *damageData;
    }
    _autoDestructTimerWhenEmptyNearestParts->Start();
}

// Prefers the collider's bounds because a part's pivot need not lie at the centre of its mesh. The
// two fallbacks return the pivot position.
engine::Vector3 DestructibleVoxelParts::WorldCenterPosition() const
{
    if (const engine::Collider* collider = _collider.Get()) {
        return collider->GetBounds().center;
    }
    if (const engine::Rigidbody* body = _rigidbody.Get()) {
        return body->Position();
    }
    return GetTransform()->Position();
}

// Looks at the part's own bone and then at that bone's parent. A count of 1 allows only the own
// bone, 2 or more adds the parent, and zero or less gives null, as does a missing bone.
ActiveRagdoll::ActiveRagdollJoint* DestructibleVoxelParts::FindParentJoint(int iterateNum) const
{
    const DestructibleVoxelBone* bone = _parentVoxelBone.Get();
    if (iterateNum <= 0 || bone == nullptr) {
        return nullptr;
    }
    if (ActiveRagdoll::ActiveRagdollJoint* joint = bone->ActiveRagdollJoint()) {
        return joint;
    }
    const DestructibleVoxelBone* parent = bone->Parent.Get();
    return iterateNum >= 2 && parent != nullptr ? parent->ActiveRagdollJoint() : nullptr;
}

// Missing entries count as destructed, and an empty list gives true.
bool DestructibleVoxelParts::IsSameLineDestructed() const
{
    return std::all_of(_sameLinePartsList.begin(), _sameLinePartsList.end(), [](const auto& each) {
        const DestructibleVoxelParts* part = each.Get();
        return part == nullptr || part->IsDestructed();
    });
}

// True only for a limited time after Destruct. The start time has to be above zero, which rules
// out a part that has not broken off yet.
bool DestructibleVoxelParts::CheckableSameLine() const
{
    return _checkSameLineStartedTime > 0.0f &&
           engine::Time::PhysicsTime() - _checkSameLineStartedTime < _checkableSameLineDuration;
}

// Once the part is destructed only forced calls reach the material.
void DestructibleVoxelParts::UpdateReceiveDamageShockView(const engine::Color& color, float rate, bool force)
{
    if ((force || !_isDestructed) && _materialInstance != nullptr) {
        DestructibleVoxelRagdollPartsView::UpdateReceiveDamageShockView(*_materialInstance, color, rate);
    }
}

// A negative overrideRate selects the part's own ratio, so 25 of 100 points gives 0.25. Zero or
// more is written as given, without touching the hit points.
void DestructibleVoxelParts::UpdateDamageView(double overrideRate)
{
    if (_materialInstance == nullptr) {
        return;
    }
    const double rate = overrideRate >= 0.0 ? overrideRate : _hitPoint / _maxHitPoint;
    DestructibleVoxelRagdollPartsView::UpdateDamageView(*_materialInstance, static_cast<float>(rate));
}

void DestructibleVoxelParts::WriteDamageView() { UpdateDamageView(-1.0); }

// The trail can outlive the mesh: visible false with trailVisible true hides the part but leaves
// its trail on.
void DestructibleVoxelParts::SetVisibility(bool visible, bool trailVisible)
{
    _meshVisible = visible;
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->SetEnabled(visible || trailVisible);
    }
}

// Pushes the joint away from the causer, and only while the part is attached. Below a distance of
// 1e-5 there is no usable direction, so the force becomes zero instead of a division by almost
// nothing.
void DestructibleVoxelParts::ForceToJoint(const engine::Vector3& causerPosition, float forcePower,
                                          engine::ForceMode mode)
{
    if (_isDestructed) {
        return;
    }
    ActiveRagdoll::ActiveRagdollJoint* joint = FindParentJoint(5);
    if (joint == nullptr) {
        return;
    }
    const engine::Vector3 toJoint = joint->WorldPosition() - causerPosition;
    const float distance = toJoint.Magnitude();
    const engine::Vector3 direction = distance < 1e-5f ? engine::Vector3::zero : toJoint / distance;
    joint->AddForce(direction * forcePower, mode);
}

void DestructibleVoxelParts::SetVoxelBone(DestructibleVoxelBone* bone) { _parentVoxelBone = bone; }

void DestructibleVoxelParts::SetSameLinePartsList(std::vector<engine::Ref<DestructibleVoxelParts>> parts)
{
    _sameLinePartsList = std::move(parts);
}

// Has to come before Initialize, which subscribes and counts from these lists. A later call swaps
// the lists but leaves the subscriptions and counts as they were.
void DestructibleVoxelParts::SetNeighborPartsList(std::vector<engine::Ref<DestructibleVoxelParts>> neighbors,
                                                  std::vector<engine::Ref<DestructibleVoxelParts>> bottomNeighbors)
{
    _neighborPartsList = std::move(neighbors);
    _neighborBottomPartsList = std::move(bottomNeighbors);
}

void DestructibleVoxelParts::SetPartsView(DestructibleVoxelRagdollPartsView* partsView) { _partsView = partsView; }

void DestructibleVoxelParts::SetOwnerVoxelMesh(DestructibleVoxelMesh* owner) { _ownerDestructibleVoxelMesh = owner; }

DestructibleVoxelMesh* DestructibleVoxelParts::OwnerDestructibleVoxelMesh() const
{
    return _ownerDestructibleVoxelMesh.Get();
}

DestructibleVoxelBone* DestructibleVoxelParts::ParentVoxelBone() const { return _parentVoxelBone.Get(); }

bool DestructibleVoxelParts::IsCompletedAdsorptionIntervalTimer() const
{
    return _adsorptionIntervalTimer != nullptr && _adsorptionIntervalTimer->IsCompleted();
}

// Appends this part's mesh to the shared buffers, so parts can be called one after another on the
// same vectors. Only the first submesh contributes triangles.
void DestructibleVoxelParts::CollectVertices(std::vector<engine::Vector3>& vertices,
                                             std::vector<engine::Vector3>& normals, std::vector<engine::Vector2>& uv0,
                                             std::vector<engine::Vector2>& uv1,
                                             std::vector<engine::BoneWeight>& boneWeights,
                                             std::vector<std::int32_t>& indices, int bindPoseIndex)
{
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter != nullptr ? filter->SharedMesh().get() : nullptr;
    if (mesh == nullptr) {
        Utilities::LoggerProxy::LogError("DestructiveVoxelParts: mesh filter not found");
        return;
    }
    _meshVisible = true;
    // Taken before the insert, as the part's indices start from zero: with 24 vertices already
    // present, index 3 becomes 27.
    const auto offset = static_cast<std::int32_t>(vertices.size());
    vertices.insert(vertices.end(), mesh->Vertices().begin(), mesh->Vertices().end());
    normals.insert(normals.end(), mesh->Normals().begin(), mesh->Normals().end());
    uv0.insert(uv0.end(), mesh->Uv().begin(), mesh->Uv().end());
    uv1.insert(uv1.end(), mesh->Uv2().begin(), mesh->Uv2().end());
    // A mesh without some channel still keeps the merged channels aligned with the vertices.
    normals.resize(vertices.size());
    uv0.resize(vertices.size());
    uv1.resize(vertices.size());
    // Each vertex hangs on one pose with full weight, so the part moves as a rigid piece and
    // UpdateBindPose can control it through a single matrix.
    engine::BoneWeight weight;
    weight.boneIndex0 = bindPoseIndex;
    weight.weight0 = 1.0f;
    boneWeights.insert(boneWeights.end(), mesh->Vertices().size(), weight);
    if (mesh->SubMeshCount() > 0) {
        for (const std::int32_t index : mesh->GetTriangles(0)) {
            indices.push_back(index + offset);
        }
    }
}

// bindPoseIndex has to match the one given to CollectVertices, and at() throws if it is out of
// range. A hidden part gets a zero matrix, which collapses its vertices to one point, so nothing
// has to be removed from the merged mesh. The view offset applies only while the part is not
// destructed; it is turned into local space because the pose works there.
void DestructibleVoxelParts::UpdateBindPose(std::vector<engine::Matrix4x4>& bindPoses,
                                            const engine::Matrix4x4& /*inverseRootMatrix*/, int bindPoseIndex,
                                            const engine::Vector3& viewOffset) const
{
    engine::Matrix4x4& pose = bindPoses.at(static_cast<std::size_t>(bindPoseIndex));
    if (!_meshVisible) {
        pose = engine::Matrix4x4::zero;
        return;
    }
    pose = engine::Matrix4x4::identity;
    if (!_isDestructed) {
        const engine::Vector3 local = GetTransform()->InverseTransformDirection(viewOffset);
        pose.SetColumn(3, engine::Vector4(local.x, local.y, local.z, 1.0f));
    }
}

void DestructibleVoxelParts::DisableStaticRenderer()
{
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
        renderer->SetEnabled(false);
    }
}

// Covers references, lists and set-up values only. Hit points, timers and the destructed flag are
// left out, and Initialize overwrites _checkableSameLineDuration and _trailRenderer.
void DestructibleVoxelParts::Fields(engine::FieldVisitor& v)
{
    v.Field("_proxyMeshObj", _proxyMeshObj);
    v.Field("_parentVoxelBone", _parentVoxelBone);
    v.Field("_collider", _collider);
    v.Field("_meshRenderer", _meshRenderer);
    v.Field("_sameLinePartsList", _sameLinePartsList);
    v.Field("_neighborPartsList", _neighborPartsList);
    v.Field("_neighborBottomPartsList", _neighborBottomPartsList);
    v.Field("_voxelsCount", _voxelsCount);
    v.Field("_vertexCount", _vertexCount);
    v.Field("_checkableSameLineDuration", _checkableSameLineDuration);
    v.Field("_reinforcementRate", _reinforcementRate);
    v.Field("_partsView", _partsView);
    v.Field("_trailRenderer", _trailRenderer);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelParts);
