/*
 * Generates the melee weapon templates and the catalogue that lists weapons for player and enemy.
 * A WeaponLook describes the shape, colour and damage of a weapon, and WriteMelee turns it into an
 * object: a move anchor with a body and joint, a view, a trigger box, and for swinging weapons a
 * trail and a stretched contact box. Parts are wired to the weapon component through fields found
 * by name. Shared meshes, materials and the hit spark must be written before the first weapon, and
 * the weapons before the catalogue, because each refers to the earlier ones by path.
 */
#include "tools/fighter/FighterWeapons.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Sprite.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/behaviours/TrailEmitter.h"
#include "game/fighters/StretchColliderController.h"
#include "game/fighters/WeaponCollisionObject.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponNaked.h"
#include "game/fighters/WeaponShield.h"
#include "game/fighters/WeaponTrailController.h"
#include "tools/fighter/FighterAssets.h"
#include "tools/fighter/FighterGuns.h"

namespace fighters {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

constexpr const char* kBoxMesh = kWeaponBoxMesh;
constexpr const char* kHitSpark = kWeaponHitSpark;
constexpr const char* kTrailMaterial = "Materials/WeaponTrail";
constexpr int kFracturedPieces = 3;
constexpr int kTrailPoints = 24;
constexpr float kTrailEmitDistance = 0.1f;
constexpr float kTrailLifeTime = 0.2f;

// A weapon's shape and damage; the box is in its move anchor's space.
struct WeaponLook {
    // These are full extents, not halves. Size and centre drive the visible mesh, the trigger box
    // and the swing's end points alike, so what is seen and what hits stay in step.
    Vector3 size;
    Vector3 center;
    // Bare hands show nothing: alpha 0.
    engine::Color color;
    // The shield and the bare hands have 0 here, so of the two damage values only the attacking
    // one is above zero for them.
    float defaultDamage;
    float attackingDamage;
    // A sword's swing leaves a trail and stretches its contact box along the swing.
    bool swings;
    // Read only in AddView, so it has no effect on a look with alpha 0.
    bool breakable;
};

// The values follow the member order of WeaponLook, so a member added in the middle shifts those
// after it. The box runs from 0.95 - 0.8 = 0.15 to 1.75 above the anchor.
const WeaponLook kSword{{0.15f, 1.6f, 0.08f}, {0, 0.95f, 0}, {0.78f, 0.8f, 0.86f, 1}, 10.0f, 20.0f, true, false};
// With a height of 1 centred at 0.5, the shield's lower edge lies exactly at the anchor.
const WeaponLook kShield{{0.9f, 1.0f, 0.12f}, {0, 0.5f, 0}, {0.55f, 0.36f, 0.2f, 1}, 0.0f, 10.0f, false, false};
const WeaponLook kHands{{0.3f, 0.3f, 0.3f}, {0, 0, 0}, {1, 1, 1, 0}, 0.0f, 10.0f, false, false};

// The returned reference points into the record, not into the temporary FieldList, so it can be
// assigned after the call. Name and type must match the field; a slip in either still compiles.
template <class T, class R>
T& Field(R& record, std::string_view name)
{
    return engine::FieldList(record).Get<T>(name);
}

// The static cast does no check of its own. It is right only because the same T is passed along as
// the type to load.
template <class T>
std::shared_ptr<T> Load(FighterAssets& assets, const std::string& path)
{
    return std::static_pointer_cast<T>(assets.Load(path, typeid(T)));
}

// The position is relative to the parent, so a child added under a scaled object would be scaled
// and shifted with it. The code below therefore puts scale only on objects that get no children.
GameObject* Child(const std::string& name, GameObject& parent, const Vector3& localPosition = Vector3::zero)
{
    GameObject* child = GameObject::Create(name, parent.GetTransform());
    child->GetTransform()->SetLocalPosition(localPosition);
    return child;
}

// Every box is the one shared cube mesh; the caller gives it its proportions through the object's
// local scale.
engine::MeshRenderer* AddBox(FighterAssets& assets, GameObject& object, const std::shared_ptr<engine::Material>& look)
{
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(Load<engine::Mesh>(assets, kBoxMesh));
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(look);
    return renderer;
}

// A few quick sparks where a blow lands.
void WriteHitSpark(FighterAssets& assets)
{
    // Written before the renderer below asks for it by path; the cube mesh it also needs comes
    // from WriteSharedAssets.
    assets.WriteMaterial(kWeaponSparkMaterial, std::make_shared<engine::Material>("Particles/Unlit"));
    GameObject* spark = GameObject::Create("WeaponHitSpark");
    spark->SetActive(false);
    auto* system = spark->AddComponent<engine::ParticleSystem>();
    system->main.duration = 0.3f;
    system->main.loop = false;
    system->main.startLifetime = 0.3f;
    system->main.startSpeed = engine::MinMaxCurve(3.0f, 6.0f);
    system->main.startSize = engine::MinMaxCurve(0.05f, 0.12f);
    system->main.maxParticles = 16;
    system->main.playOnAwake = false;
    // World space leaves the sparks where the blow landed while the weapon swings on.
    system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->emission.rateOverTime = 0.0f;
    // With no steady rate, this burst at time 0 is all that a play emits. Its 12 sparks fit under
    // the limit of 16, but a second burst within their 0.3 second life would find room for only 4.
    system->emission.bursts = {{0.0f, 12}};
    system->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    auto* renderer = spark->AddComponent<engine::ParticleSystemRenderer>();
    renderer->mesh = Load<engine::Mesh>(assets, kBoxMesh);
    renderer->renderMode = engine::ParticleSystemRenderMode::Mesh;
    renderer->SetSharedMaterial(Load<engine::Material>(assets, kWeaponSparkMaterial));
    auto* controller = spark->AddComponent<Utilities::ParticleController>();
    Field<Ref<engine::ParticleSystem>>(*controller, "_particleSystem") = system;
    // The controller has both a single field and a list, and each is given the same system.
    Field<std::vector<Ref<engine::ParticleSystem>>>(*controller, "_particleSystems") = {
        Ref<engine::ParticleSystem>(system)};
    Field<Ref<engine::ParticleSystemRenderer>>(*controller, "_particleSystemRenderer") = renderer;
    assets.WriteTemplate(kHitSpark, *spark);
    engine::DestroyImmediate(spark);
}

void WriteSharedAssets(FighterAssets& assets)
{
    // The cube comes first because the hit spark, written at the end of this function, loads it.
    assets.WriteMesh(kBoxMesh, engine::PrimitiveMesh::Cube());
    auto trail = std::make_shared<engine::Material>("Lines/Unlit");
    trail->renderQueue = engine::RenderQueue::Transparent;
    // The trail is a thin strip whose side depends on the swing's direction, so it has to show
    // from both sides.
    trail->cullMode = engine::CullMode::Off;
    assets.WriteMaterial(kTrailMaterial, trail);
    WriteHitSpark(assets);
}

// The broken blade: the box cut across its length, each piece its own body.
void AddFracturedPieces(FighterAssets& assets, Game::WeaponBase& weapon, GameObject& view, const WeaponLook& look,
                        const std::shared_ptr<engine::Material>& material)
{
    GameObject* pieces = Child("Fractured", view);
    // For the sword this is 1.6 / 3, about 0.533.
    const float length = look.size.y / kFracturedPieces;
    for (int i = 0; i < kFracturedPieces; ++i) {
        // Starts at the box's lower end and steps to the middle of each piece. The sword's three
        // centres come out at about 0.417, 0.95 and 1.483, so together the pieces fill the whole
        // blade without gaps.
        const float y = look.center.y - look.size.y * 0.5f + length * (static_cast<float>(i) + 0.5f);
        GameObject* piece = Child(std::to_string(i), *pieces, {look.center.x, y, look.center.z});
        // The scale sits on the piece and not on its parent, so the offsets above stay in the
        // weapon's own units. The collider is given no size, which leaves its extent to this
        // scale.
        piece->GetTransform()->SetLocalScale({look.size.x, length, look.size.z});
        AddBox(assets, *piece, material);
        piece->AddComponent<engine::BoxCollider>();
        piece->AddComponent<engine::Rigidbody>()->SetMass(0.1f);
    }
    // Only a breakable look gets here, so on other weapons this field and the flag below keep
    // their defaults.
    Field<Ref<GameObject>>(weapon, "_fracturedObjectsRoot") = pieces;
    Field<bool>(weapon, "_isBreakableSelf") = true;
}

void AddTrail(FighterAssets& assets, Game::WeaponMeleeBase& weapon, GameObject& hilt, GameObject& tip)
{
    // The trail hangs on the weapon's root and not on the move anchor. It follows the blade only
    // through the hilt and tip transforms the emitter is given, so the strip's object does not
    // move with the anchor itself.
    GameObject* trail = Child("Trail", *weapon.GetGameObject());
    auto* trailFilter = trail->AddComponent<engine::MeshFilter>();
    auto* trailRenderer = trail->AddComponent<engine::MeshRenderer>();
    auto* emitter = trail->AddComponent<Utilities::TrailEmitter>();
    Field<int>(*emitter, "_maxTrailPoint") = kTrailPoints;
    Field<float>(*emitter, "_emitDistance") = kTrailEmitDistance;
    Field<float>(*emitter, "_lifeTime") = kTrailLifeTime;
    Field<Ref<engine::Transform>>(*emitter, "_edgeStartAnchor") = hilt.GetTransform();
    Field<Ref<engine::Transform>>(*emitter, "_edgeEndAnchor") = tip.GetTransform();
    Field<Ref<engine::MeshFilter>>(*emitter, "_meshFilter") = trailFilter;
    Field<Ref<engine::MeshRenderer>>(*emitter, "_meshRenderer") = trailRenderer;
    Field<std::shared_ptr<engine::Material>>(*emitter, "_trailMaterial") =
        Load<engine::Material>(assets, kTrailMaterial);
    auto* trailController = trail->AddComponent<Game::WeaponTrailController>();
    Field<Ref<GameObject>>(*trailController, "_viewObj") = trail;
    // The weapon gets both parts, the emitter that makes the strip and the controller whose view
    // object is the trail.
    Field<Ref<Utilities::TrailEmitter>>(weapon, "_trailEmitter") = emitter;
    Field<Ref<Game::WeaponTrailController>>(weapon, "_weaponTrailController") = trailController;
}

void AddStretchBox(Game::WeaponMeleeBase& weapon, GameObject& anchor, GameObject& hilt, GameObject& tip,
                   const WeaponLook& look)
{
    GameObject* stretch = Child("Stretch", anchor);
    auto* controller = stretch->AddComponent<Game::StretchColliderController>();
    GameObject* box = Child("StretchBox", *stretch);
    auto* collider = box->AddComponent<engine::MeshCollider>();
    // Convex is set before trigger, the usual rule being that a mesh collider can serve as a
    // trigger only when it is convex. No mesh is assigned here; the controller receives the
    // collider below.
    collider->SetConvex(true);
    collider->SetIsTrigger(true);
    // A kinematic body is moved by code and not by forces, so contacts and gravity cannot push the
    // box off the blade.
    box->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    box->AddComponent<Game::WeaponCollisionObject>();
    auto* relay = box->AddComponent<Game::CollisionEventHandlersBroadcast>();
    // The controller and the weapon are given the same relay, so both hear the same contacts.
    // Replacing it in one place only would split them.
    Field<Ref<Game::CollisionEventHandlersBroadcast>>(*controller, "_stretchCollisionEventHandlersBroadcast") = relay;
    Field<Ref<engine::MeshCollider>>(*controller, "_stretchMeshCollider") = collider;
    Field<Ref<engine::Transform>>(*controller, "_stretchCollisionRootAnchor") = hilt.GetTransform();
    Field<Ref<engine::Transform>>(*controller, "_stretchCollisionFirstAnchor") = tip.GetTransform();
    // The blade runs along y from hilt to tip, so its cross-section is x by z: 0.15 by 0.08 for
    // the sword.
    Field<float>(*controller, "_stretchCollisionWidth") = look.size.x;
    Field<float>(*controller, "_stretchCollisionHeight") = look.size.z;
    Field<Ref<Game::StretchColliderController>>(weapon, "_stretchColliderController") = controller;
    Field<Ref<Game::CollisionEventHandlersBroadcast>>(weapon, "_stretchCollisionEventHandlersBroadcast") = relay;
    Field<bool>(weapon, "_selfStretchCollisionEnabled") = true;
}

// The swing's trail between the hilt and the tip, and a contact box stretched along the swing.
void AddSwing(FighterAssets& assets, Game::WeaponMeleeBase& weapon, GameObject& anchor, const WeaponLook& look)
{
    // The lower end of the box: 0.95 - 0.8 = 0.15 for the sword, which puts the tip at 1.75. Both
    // anchors take x and z as 0, which fits a look whose centre lies on the y axis, as the sword's
    // does.
    const float base = look.center.y - look.size.y * 0.5f;
    GameObject* hilt = Child("Hilt", anchor, {0, base, 0});
    GameObject* tip = Child("Tip", anchor, {0, base + look.size.y, 0});
    AddTrail(assets, weapon, *hilt, *tip);
    AddStretchBox(weapon, anchor, *hilt, *tip, look);
}

void AddView(FighterAssets& assets, const std::string& path, Game::WeaponBase& weapon, GameObject& view,
             const WeaponLook& look)
{
    auto material = std::make_shared<engine::Material>("Weapon/Lit");
    material->SetColor("_BaseColor", look.color);
    material->SetFloat("_CrackRate", 0.0f);
    // Each weapon has a material of its own beside its template, such as
    // Weapons/SwordPlayerMaterial, which is how the player's and the enemy's colours differ. The
    // variable is then pointed at the stored asset, so the renderers refer to that and not to the
    // local object.
    assets.WriteMaterial(path + "Material", material);
    material = Load<engine::Material>(assets, path + "Material");
    GameObject* mesh = Child("Mesh", view, look.center);
    // The scale goes on this child and not on the view, because the fractured pieces are placed
    // under the view in unscaled units.
    mesh->GetTransform()->SetLocalScale(look.size);
    engine::MeshRenderer* renderer = AddBox(assets, *mesh, material);
    Field<Ref<GameObject>>(weapon, "_defaultMeshRoot") = mesh;
    if (look.breakable) {
        // The intact mesh is the only renderer listed; the pieces are reached through their root
        // object instead.
        Field<std::vector<Ref<engine::MeshRenderer>>>(weapon, "_breakableMeshRenderers") = {
            Ref<engine::MeshRenderer>(renderer)};
        AddFracturedPieces(assets, weapon, view, look, material);
    }
}

void AddHitEffects(FighterAssets& assets, Game::WeaponBase& weapon)
{
    Field<bool>(weapon, "_allowHitStop") = true;
    const auto spark = Load<engine::Template>(assets, kHitSpark);
    // The field refers to the controller on the stored spark template, not to a spark placed on
    // the weapon. The template must therefore exist before any weapon is built.
    Field<Ref<Utilities::ParticleController>>(weapon, "_hitParticleControllerPrefab") =
        spark->Root().GetComponent<Utilities::ParticleController>();
    Field<bool>(weapon, "_hitParticlePoolEnabled") = true;
    // Silent until the sound generator makes the clip.
    auto* sound = Child("HitSound", *weapon.GetGameObject())->AddComponent<Game::SoundPlayer>();
    Field<std::vector<std::string>>(*sound, "_audioFileNames") = {"WeaponHit"};
    // Unlike the spark, the sound player is a child of this weapon, so it is listed as an effect
    // already in place.
    Field<std::vector<Ref<Game::ExecutorBehaviour>>>(weapon, "_onHitEffectExecutorBehavioursPlaced") = {
        Ref<Game::ExecutorBehaviour>(sound)};
}

// The weapon's move anchor is a light body held to the hand by a fixed joint; its trigger box
// reports contacts and its box shows the weapon. Blows stop time, spark and sound.
template <class W>
void WriteMelee(FighterAssets& assets, const std::string& path, const WeaponLook& look)
{
    // Takes what follows the last slash, so Weapons/SwordPlayer gives SwordPlayer. Without a slash
    // rfind returns npos, adding 1 wraps to 0, and the whole path becomes the name.
    GameObject* root = GameObject::Create(path.substr(path.rfind('/') + 1));
    auto* weapon = root->AddComponent<W>();
    GameObject* anchor = Child("MoveAnchor", *root);
    auto* body = anchor->AddComponent<engine::Rigidbody>();
    body->SetMass(0.5f);
    Field<Ref<engine::Transform>>(*weapon, "_moveAnchor") = anchor->GetTransform();
    Field<Ref<engine::Rigidbody>>(*weapon, "_moveAnchorRigidbody") = body;
    // The joint acts on a body, so the rigidbody has to be on the anchor before it.
    Field<Ref<engine::FixedJoint>>(*weapon, "_fixedJoint") = anchor->AddComponent<engine::FixedJoint>();
    Field<bool>(*weapon, "_fixedJointBindEnabled") = true;

    GameObject* view = Child("View", *anchor);
    Field<Ref<engine::Transform>>(*weapon, "_viewAnchor") = view->GetTransform();
    // Bare hands get no mesh and no material, but the empty view above is still made, because the
    // weapon's view anchor refers to it. Their trigger box below is added as for the others.
    if (look.color.a > 0.0f) {
        AddView(assets, path, *weapon, *view, look);
    }

    GameObject* blade = Child("Blade", *anchor);
    auto* box = blade->AddComponent<engine::BoxCollider>();
    // The blade object is unscaled, so centre and size go to the collider directly. They equal the
    // position and scale that AddView gives the mesh.
    box->SetCenter(look.center);
    box->SetSize(look.size);
    box->SetIsTrigger(true);
    blade->AddComponent<Game::WeaponCollisionObject>();
    Field<std::vector<Ref<Game::CollisionEventHandlersBroadcast>>>(*weapon, "_collisionEventHandlersBroadcasts") = {
        Ref<Game::CollisionEventHandlersBroadcast>(blade->AddComponent<Game::CollisionEventHandlersBroadcast>())};
    Field<float>(*weapon, "_defaultDamageValue") = look.defaultDamage;
    Field<float>(*weapon, "_attackingDamageValue") = look.attackingDamage;
    // A plain if, so AddSwing is compiled for every W. Each weapon type used here therefore has to
    // derive from WeaponMeleeBase, even one that never swings.
    if (look.swings) {
        AddSwing(assets, *weapon, *anchor, look);
    }
    AddHitEffects(assets, *weapon);

    assets.WriteTemplate(path, *root);
    // The object was needed only until its template was written.
    engine::DestroyImmediate(root);
}

} // namespace

// Returns one table row as JSON text. It derives the asset paths from the id by adding Player and
// Enemy, so templates under both names have to be written, as Sword and Shield show below.
std::string WeaponCatalogueRow(FighterAssets& assets, const std::string& id, const std::string& type)
{
    const std::string weapon = "Weapons/" + id;
    const std::string icon = "UI/Sprites/Icon" + id;
    // The UI's picture tool draws the icon; reading the row back here only needs it to stand.
    assets.Hold(icon, std::make_shared<engine::Sprite>());
    // Id and type are inserted without escaping, so they must not contain quotes or backslashes. A
    // prefab reference joins path and component type with a hash sign:
    // Weapons/SwordPlayer#Game::WeaponMelee.
    return R"({"Label": ")" + id + R"(", "Id": ")" + id + R"(", "PlayerWeaponPrefab": {"asset": ")" + weapon +
           "Player#" + type + R"("}, "EnemyWeaponPrefab": {"asset": ")" + weapon + "Enemy#" + type +
           R"("}, "DefaultThumbnail": {"asset": ")" + icon + R"("}})";
}

void WriteFighterWeapons(FighterAssets& assets)
{
    WriteSharedAssets(assets);
    // The variants are copies that change a single member, so a new shape or damage for the
    // player's sword carries over to the enemy's and the breakable one.
    WeaponLook enemySword = kSword;
    enemySword.color = {0.5f, 0.45f, 0.5f, 1};
    WeaponLook enemyShield = kShield;
    enemyShield.color = {0.35f, 0.3f, 0.35f, 1};
    WeaponLook breakableSword = kSword;
    breakableSword.breakable = true;
    WriteMelee<Game::WeaponMelee>(assets, "Weapons/SwordPlayer", kSword);
    WriteMelee<Game::WeaponMelee>(assets, "Weapons/SwordEnemy", enemySword);
    WriteMelee<Game::WeaponShield>(assets, "Weapons/ShieldPlayer", kShield);
    WriteMelee<Game::WeaponShield>(assets, "Weapons/ShieldEnemy", enemyShield);
    // Bare hands and the breakable sword are written as templates but get no row from the calls
    // below.
    WriteMelee<Game::WeaponNaked>(assets, "Weapons/Naked", kHands);
    WriteMelee<Game::WeaponMelee>(assets, "Weapons/SwordBreakable", breakableSword);
    // The catalogue comes after the melee templates its rows name. The guns' text is joined behind
    // a comma, so WriteFighterGuns has to return at least one complete row without a trailing
    // comma, or the table would not parse.
    assets.WriteDataAsset(kWeaponCatalogue, R"({"type": "Game::WeaponDataScriptableObject", "_weaponsTable": [)" +
                                                WeaponCatalogueRow(assets, "Sword", "Game::WeaponMelee") + ", " +
                                                WeaponCatalogueRow(assets, "Shield", "Game::WeaponShield") + ", " +
                                                WriteFighterGuns(assets) + "]}");
}

} // namespace fighters
