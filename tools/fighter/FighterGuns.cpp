/*
 * Turns small tables of numbers into templates for two projectiles and for a player and an enemy
 * version of two guns. WriteFighterGuns holds the authored effects first, then writes the
 * projectiles, then the guns, because each step fetches by path what an earlier one put into the
 * assets. Each projectile or gun is assembled as a live object, has its component fields set by
 * name, is written as a template and is then destroyed. The catalogue rows for the guns are the
 * only result handed back; everything else goes into the assets.
 */
#include "tools/fighter/FighterGuns.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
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
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PID/PIDParameters.h"
#include "game/behaviours/Sound/ExecutorBehaviour.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/fighters/Bullet.h"
#include "game/fighters/WeaponCollisionObject.h"
#include "game/fighters/WeaponMissile.h"
#include "game/fighters/WeaponPistol.h"
#include "tools/fighter/FighterAssets.h"
#include "tools/fighter/FighterWeapons.h"

namespace fighters {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Authored effects and sounds the guns and their projectiles refer to.
constexpr const char* kMuzzleFlash = "Effects/Muzzle";
constexpr const char* kShootNotice = "Effects/Notice";
constexpr const char* kExplosion = "Effects/Explosion";
// Sounds takes the SoundPlayer from the root of each of these three templates, while the effects
// above need a ParticleController on theirs.
constexpr const char* kShotSound = "SoundPlayers/GunShot";
constexpr const char* kLaunchSound = "SoundPlayers/MissileLaunch";
constexpr const char* kExplosionSound = "SoundPlayers/Explosion";

// A projectile's look, flight and blow. Projectiles fly without gravity; the impulse of a shot
// is the gun's shoot power, so speed = power ÷ mass.
struct ProjectileLook {
    // Also the source of two names: "Weapons/PistolBullet" gives the object "PistolBullet" and the
    // material "Weapons/PistolBulletMaterial".
    const char* path;
    // Scales the visible box only; z is the length along the flight, and the trail starts at its
    // rear end.
    Vector3 size;
    engine::Color color;
    engine::Color trailColor;
    // The trigger sphere's radius, set apart from the size: the bullet's 0.12 reaches well past
    // its half width of 0.04.
    float radius;
    // Both projectiles weigh 1, so the gun's power is also the speed: 12 for the bullet, 8 for the
    // missile. A heavier one would need more power to fly as fast.
    float mass;
    float damage;
    float impactForce;
    // Homing gains; none for a straight shot.
    bool homes;
    PIDUtilities::PIDParameters chase;
    // Path of a template with a ParticleController on its root; unlike the sounds, it can't be
    // left empty.
    const char* brokenParticle;
    const char* shotSound;
    // Empty: silent when it breaks.
    const char* brokenSound;
};

// A gun's body and rhythm. The barrel points along the move anchor's y, as a blade does, and
// the muzzle sits at its end.
struct GunLook {
    // y is the barrel's length and so the height of the muzzle above the move anchor.
    Vector3 size;
    engine::Color color;
    float waitMin;
    float waitMax;
    int shotsPerVolley;
    // Half the spread: 2 gives shot angles from -2 to 2.
    float spreadDegrees;
    float shootPower;
    float recoilPower;
};

// The values are matched to the fields by position alone, so a new field in the middle of the
// struct shifts those after it, and two swapped floats still compile.
const ProjectileLook kPistolBullet{"Weapons/PistolBullet", {0.08f, 0.08f, 0.24f}, {1, 0.85f, 0.3f, 1},
                                   {1, 0.95f, 0.7f, 0.8f}, 0.12f, 1.0f, 10.0f, 0.0f, false, {},
                                   kWeaponHitSpark, kShotSound, ""};
// Twice the bullet's damage plus an impact force, at a lower speed. As the one that homes, it is
// also the one with gains.
const ProjectileLook kMissile{"Weapons/MissileBullet", {0.14f, 0.14f, 0.45f}, {0.85f, 0.2f, 0.15f, 1},
                              {1, 0.6f, 0.2f, 0.9f}, 0.15f, 1.0f, 20.0f, 30.0f, true, {2.0f, 0.0f, 0.5f},
                              kExplosion, kLaunchSound, kExplosionSound};
const GunLook kPistol{{0.12f, 0.5f, 0.16f}, {0.25f, 0.25f, 0.28f, 1}, 1.0f, 1.6f, 1, 2.0f, 12.0f, 3.0f};
// Against the pistol it waits longer, fires three shots instead of one, and has double the spread.
const GunLook kLauncher{{0.2f, 0.7f, 0.2f}, {0.3f, 0.38f, 0.25f, 1}, 2.0f, 3.0f, 3, 4.0f, 8.0f, 5.0f};

template <class T, class R>
T& Field(R& record, std::string_view name)
{
    return engine::FieldList(record).Get<T>(name);
}

// Makes a new object on each call, even when the parent already has a child of that name.
GameObject* Child(const std::string& name, GameObject& parent, const Vector3& localPosition = Vector3::zero)
{
    GameObject* child = GameObject::Create(name, parent.GetTransform());
    child->GetTransform()->SetLocalPosition(localPosition);
    return child;
}

// The shared box mesh gets its size from the object's scale, so call this on an object without
// children or colliders that have to keep their own size.
void AddBox(FighterAssets& assets, GameObject& object, const std::string& materialPath, const engine::Color& color)
{
    auto material = std::make_shared<engine::Material>("Weapon/Lit");
    material->SetColor("_BaseColor", color);
    material->SetFloat("_CrackRate", 0.0f);
    assets.WriteMaterial(materialPath, material);
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(assets.Get<engine::Mesh>(kWeaponBoxMesh));
    // Mesh and material are both fetched back by path, so the object refers to the stored assets;
    // the material therefore has to be written first.
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(assets.Get<engine::Material>(materialPath));
}

// The authored templates the guns name, held so that the written content refers to them.
void HoldAuthoredEffects(FighterAssets& assets)
{
    // Each authored template used below has to be in this list before RootComponent asks for it.
    // The hit spark isn't, as it comes with the weapons.
    for (const char* path : {kMuzzleFlash, kShootNotice, kExplosion, kShotSound, kLaunchSound, kExplosionSound}) {
        assets.Hold(path, engine::Resources::Load<engine::Template>(path));
    }
}

template <class T>
Ref<T> RootComponent(FighterAssets& assets, const std::string& path)
{
    // Refers to the component inside the stored template, not to a copy, so a gun or projectile
    // that names it points at that template.
    return assets.Get<engine::Template>(path)->Root().GetComponent<T>();
}

// Sparks left behind while the projectile flies; they play as soon as it exists.
Utilities::ParticleController* AddTrail(FighterAssets& assets, GameObject& projectile, const ProjectileLook& look)
{
    // Half the length behind the centre: z = -0.12 for the bullet and -0.225 for the missile.
    GameObject* trail = Child("Trail", projectile, {0, 0, -look.size.z * 0.5f});
    auto* system = trail->AddComponent<engine::ParticleSystem>();
    system->main.startLifetime = 0.25f;
    system->main.startSpeed = 0.2f;
    system->main.startSize = engine::MinMaxCurve(0.03f, 0.06f);
    system->main.startColor = look.trailColor;
    system->main.maxParticles = 32;
    // In world space the sparks stay where they were emitted; in local space they would travel
    // along with the projectile and leave no trail.
    system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // 60 a second, each living 0.25 seconds, makes about 15 alive at a time, well below the limit
    // of 32. A longer life or higher rate can reach that limit, and emission then stalls.
    system->emission.rateOverTime = 60.0f;
    system->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    system->shape.radius = 0.02f;
    auto* renderer = trail->AddComponent<engine::ParticleSystemRenderer>();
    // Each spark is drawn as a small box, with the mesh and spark material that the weapons have
    // already written.
    renderer->renderMode = engine::ParticleSystemRenderMode::Mesh;
    renderer->mesh = assets.Get<engine::Mesh>(kWeaponBoxMesh);
    renderer->SetSharedMaterial(assets.Get<engine::Material>(kWeaponSparkMaterial));
    auto* controller = trail->AddComponent<Utilities::ParticleController>();
    Field<Ref<engine::ParticleSystem>>(*controller, "_particleSystem") = system;
    // The list holds the same single system as the field above.
    Field<std::vector<Ref<engine::ParticleSystem>>>(*controller, "_particleSystems") = {Ref<engine::ParticleSystem>(system)};
    Field<Ref<engine::ParticleSystemRenderer>>(*controller, "_particleSystemRenderer") = renderer;
    return controller;
}

std::vector<Ref<Game::ExecutorBehaviour>> Sounds(FighterAssets& assets, const char* path)
{
    // An empty path means no sound, so it gives an empty list and no template is looked up.
    if (*path == '\0') {
        return {};
    }
    // The field's list is of the base type, so the player goes in through its plain pointer.
    return {Ref<Game::ExecutorBehaviour>(RootComponent<Game::SoundPlayer>(assets, path).Get())};
}

// A weightless trigger body that reports through its relay, faces its flight and breaks on its
// first valid contact.
void WriteProjectile(FighterAssets& assets, const ProjectileLook& look)
{
    const std::string path = look.path;
    // Takes the part after the last slash. Without a slash, rfind gives npos and adding 1 wraps to
    // 0, which keeps the whole path.
    GameObject* root = GameObject::Create(path.substr(path.rfind('/') + 1));
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(look.mass);
    body->SetUseGravity(false);
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(look.radius);
    // As a trigger the sphere reports overlaps without pushing what it meets; the blow comes from
    // the bullet's damage and impact force.
    sphere->SetIsTrigger(true);
    auto* bullet = root->AddComponent<Game::Bullet>();
    Field<Ref<engine::Rigidbody>>(*bullet, "_rigidbody") = body;
    Field<Ref<Game::CollisionEventHandlersBroadcast>>(*bullet, "_collisionEventHandlersBroadcast") =
        root->AddComponent<Game::CollisionEventHandlersBroadcast>();

    GameObject* view = Child("View", *root);
    // The scale is on the view alone, so the sphere on the root and the trail beside the view keep
    // their own sizes.
    view->GetTransform()->SetLocalScale(look.size);
    AddBox(assets, *view, path + "Material", look.color);
    Field<Ref<GameObject>>(*bullet, "_viewObject") = view;
    Utilities::ParticleController* trail = AddTrail(assets, *root, look);
    Field<Ref<engine::Transform>>(*bullet, "_trailAnchor") = trail->GetTransform();
    Field<Ref<Utilities::ParticleController>>(*bullet, "_trailParticleController") = trail;

    // Refers to a separate template, while the trail above is a child of the projectile itself.
    Field<Ref<Utilities::ParticleController>>(*bullet, "_brokenParticleController") =
        RootComponent<Utilities::ParticleController>(assets, look.brokenParticle);
    Field<bool>(*bullet, "_chasePIDEnabled") = look.homes;
    // Stored for a straight shot too, with default gains; the flag above tells the two apart.
    Field<PIDUtilities::PIDParameters>(*bullet, "_chasePIDParameters") = look.chase;
    Field<float>(*bullet, "_damageValue") = look.damage;
    Field<float>(*bullet, "_impactForce") = look.impactForce;
    Field<std::vector<Ref<Game::ExecutorBehaviour>>>(*bullet, "_onShootExecutorBehaviourPrefabs") =
        Sounds(assets, look.shotSound);
    Field<std::vector<Ref<Game::ExecutorBehaviour>>>(*bullet, "_onBrokenExecutorBehaviourPrefabs") =
        Sounds(assets, look.brokenSound);
    // Comes after the last field is set, since the template is taken from the object as it stands;
    // only then may the object be destroyed.
    assets.WriteTemplate(path, *root);
    engine::DestroyImmediate(root);
}

// The move anchor is a light body held to the hand by a fixed joint. Its marked box lets blades
// strike the gun, but the gun itself reports only its projectiles' contacts.
template <class G>
void WriteGun(FighterAssets& assets, const std::string& path, const GunLook& look, const std::string& projectile)
{
    // The root carries just the gun component; the body, joint, view, barrel and muzzle all hang
    // from the move anchor, so they move together.
    GameObject* root = GameObject::Create(path.substr(path.rfind('/') + 1));
    auto* gun = root->AddComponent<G>();
    GameObject* anchor = Child("MoveAnchor", *root);
    auto* body = anchor->AddComponent<engine::Rigidbody>();
    body->SetMass(0.3f);
    Field<Ref<engine::Transform>>(*gun, "_moveAnchor") = anchor->GetTransform();
    Field<Ref<engine::Rigidbody>>(*gun, "_moveAnchorRigidbody") = body;
    Field<Ref<engine::FixedJoint>>(*gun, "_fixedJoint") = anchor->AddComponent<engine::FixedJoint>();
    Field<bool>(*gun, "_fixedJointBindEnabled") = true;
    Field<bool>(*gun, "_allowHitStop") = true;

    // Half the length up, so that the box starts at the anchor and ends at the muzzle: the
    // pistol's centre at 0.25 spans 0 to 0.5. The mesh and the collider share it and so coincide.
    const Vector3 center(0, look.size.y * 0.5f, 0);
    GameObject* view = Child("View", *anchor);
    Field<Ref<engine::Transform>>(*gun, "_viewAnchor") = view->GetTransform();
    GameObject* mesh = Child("Mesh", *view, center);
    // Scaled here and not on the view anchor, which keeps a scale of 1 for whatever moves or holds
    // it.
    mesh->GetTransform()->SetLocalScale(look.size);
    AddBox(assets, *mesh, path + "Material", look.color);
    Field<Ref<GameObject>>(*gun, "_defaultMeshRoot") = mesh;
    // A separate, unscaled object: its collider takes the full size directly, and below the scaled
    // mesh that size would be applied twice.
    GameObject* barrel = Child("Barrel", *anchor);
    auto* box = barrel->AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(look.size);
    box->SetIsTrigger(true);
    barrel->AddComponent<Game::WeaponCollisionObject>();

    // At the far end of the barrel, 0.5 up for the pistol and 0.7 for the launcher. Shots and the
    // notice effect both start from it.
    GameObject* muzzle = Child("Muzzle", *anchor, {0, look.size.y, 0});
    Field<Ref<engine::Transform>>(*gun, "_injectionPort") = muzzle->GetTransform();
    Field<Ref<engine::Transform>>(*gun, "_shootNoticeParticleControllerParent") = muzzle->GetTransform();
    Field<Ref<Utilities::ParticleController>>(*gun, "_shootNoticeParticleControllerPrefab") =
        RootComponent<Utilities::ParticleController>(assets, kShootNotice);
    Field<Ref<Utilities::ParticleController>>(*gun, "_muzzleFlashParticleControllerPrefab") =
        RootComponent<Utilities::ParticleController>(assets, kMuzzleFlash);
    // The projectile's template has to be written by now. The field takes any component, so the
    // compiler won't object to a wrong type here.
    Field<Ref<engine::Component>>(*gun, "_bulletPrefab") = RootComponent<Game::Bullet>(assets, projectile).Get();
    Field<float>(*gun, "_shootIntervalRandomMin") = look.waitMin;
    Field<float>(*gun, "_shootIntervalRandomMax") = look.waitMax;
    Field<int>(*gun, "_numberOfShotsAtTheSameTime") = look.shotsPerVolley;
    Field<float>(*gun, "_randomShootAngleMin") = -look.spreadDegrees;
    Field<float>(*gun, "_randomShootAngleMax") = look.spreadDegrees;
    Field<float>(*gun, "_shootPower") = look.shootPower;
    Field<float>(*gun, "_recoilPower") = look.recoilPower;
    assets.WriteTemplate(path, *root);
    engine::DestroyImmediate(root);
}

// The player's and the enemy's gun, the enemy's darker, and the catalogue row naming both.
template <class G>
std::string WriteGunPair(FighterAssets& assets, const std::string& id, const std::string& type, const GunLook& look,
                         const ProjectileLook& projectile)
{
    const std::string weapon = "Weapons/" + id;
    WriteGun<G>(assets, weapon + "Player", look, projectile.path);
    // A copy, so the shared look stays as it is and the two guns differ in colour alone.
    GunLook enemy = look;
    // The pistol's red of 0.25 becomes 0.15; alpha stays at 1 instead of being darkened along with
    // the rest.
    enemy.color = {look.color.r * 0.6f, look.color.g * 0.6f, look.color.b * 0.6f, 1};
    WriteGun<G>(assets, weapon + "Enemy", enemy, projectile.path);
    return WeaponCatalogueRow(assets, id, type);
}

} // namespace

std::string WriteFighterGuns(FighterAssets& assets)
{
    // First, because the missile and both guns fetch these templates by path.
    HoldAuthoredEffects(assets);
    WriteProjectile(assets, kPistolBullet);
    WriteProjectile(assets, kMissile);
    // Kept in a variable so that the pistol is written before the launcher: the operands of + have
    // no fixed order, and two calls in one expression could run either way round.
    const std::string pistol = WriteGunPair<Game::WeaponPistol>(assets, "Pistol", "Game::WeaponPistol", kPistol,
                                                               kPistolBullet);
    return pistol + ", " +
           WriteGunPair<Game::WeaponMissile>(assets, "Missile", "Game::WeaponMissile", kLauncher, kMissile);
}

} // namespace fighters
