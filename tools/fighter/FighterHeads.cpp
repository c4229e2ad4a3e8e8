/*
 * Generates one head template per skin colour, plus the meshes, textures and materials the heads
 * share. WriteFighterHeads writes the shared face assets once, then for each skin writes a
 * material, lets HeadBuilder assemble an object from assets already written, stores it as a
 * template and destroys it. One list of rectangles per expression feeds both the painted textures
 * and the raised block meshes, so the two faces agree. Shapes are laid out in voxels with the face
 * upright toward -z; AddTurned applies the turn that fits them to the head anchor.
 */
#include "tools/fighter/FighterHeads.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "game/fighters/FacialExpressionController.h"
#include "game/fighters/FacialExpressionControllerMesh.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"
#include "game/voxel/VoxelCubeFace.h"
#include "tools/fighter/FighterAssets.h"
#include "tools/fighter/FighterBody.h"
#include "tools/fighter/FighterBones.h"
#include "tools/fighter/VoxelCubeMesh.h"

namespace fighters {

namespace {

using engine::GameObject;
using engine::Vector3;
using Types = Game::FacialExpressionTypes;

// Each id becomes part of several names: Yellow gives the template Heads/Yellow, the material
// Materials/HeadYellow and the object HeadYellow. Ids therefore have to be unique, and must not be
// Cube, Face or FacePlane, which would land on the paths of the shared assets below.
constexpr FighterSkinColor kSkins[] = {
    {"Yellow", {1.0f, 0.83f, 0.1f}}, {"Purple", {0.58f, 0.3f, 0.86f}}, {"Red", {0.9f, 0.18f, 0.15f}},
    {"Blue", {0.2f, 0.45f, 0.95f}},  {"Green", {0.3f, 0.78f, 0.3f}},   {"Orange", {1.0f, 0.55f, 0.1f}},
    {"Pink", {1.0f, 0.5f, 0.75f}},   {"White", {0.95f, 0.95f, 0.95f}}};

// The head's edge, in voxels; its face is the cube's front, centred on the head anchor.
constexpr float kHeadVoxels = 6.0f;
// Coordinates on the front run from -3 to 3 on both axes, and the front itself lies at z = -3 in
// the upright pose.
constexpr float kHalfHead = kHeadVoxels / 2.0f;
// How far the black blocks stand out of the front, and the plane face lies off it, in voxels.
constexpr float kFeatureDepth = 0.2f;
// Without this lift the plane would share the cube front's depth and the two surfaces would
// flicker against each other.
constexpr float kPlaneLift = 0.05f;
// At 16 texels over 6 voxels a texel covers 0.375 voxel. A feature thinner than that could slip
// between the texel centres DrawFaceFeatures tests; the thinnest one here is 0.5.
constexpr int kFaceTexels = 16;
// Mid-range pushes: a loose head flies clear of the body without leaving the stage at once.
constexpr float kBreakForce[] = {30.0f, 50.0f};
// In this and the other pairs, entry 0 goes to the Min field and entry 1 to the Max field, so
// their order matters. The height runs from 0.5 to 1 and has no downward part, while x and z cover
// both signs.
constexpr Vector3 kBreakDirection[] = {Vector3(-1.0f, 0.5f, -1.0f), Vector3(1.0f, 1.0f, 1.0f)};
constexpr float kBreakTorque[] = {5.0f, 15.0f};
constexpr Vector3 kBreakTorqueAxis[] = {Vector3(-1.0f, -1.0f, -1.0f), Vector3(1.0f, 1.0f, 1.0f)};
constexpr float kFlyToCameraForce[] = {60.0f, 90.0f};
constexpr float kFlyToCameraTorque[] = {10.0f, 20.0f};
constexpr float kHeadMass = 5.0f;
// The share of the skin colour that glows, as the catalogue derives the body's emission.
constexpr float kEmissionOfSkin = 0.3f;

// WriteFaces stores the shared assets under these four paths and HeadBuilder loads them from
// there.
constexpr const char* kCubeMesh = "Heads/Cube";
constexpr const char* kPlaneMesh = "Heads/FacePlane";
constexpr const char* kFeatureMaterial = "Materials/HeadFace";
constexpr const char* kPlaneMaterial = "Materials/HeadFacePlane";

// Reaches a component's field by name. The FieldList is a temporary, but the reference points into
// the record itself and stays usable as long as the component lives. T has to match the field's
// type and the name its spelling, and the compiler can check neither.
template <class T, class R>
T& Field(R& record, std::string_view name)
{
    return engine::FieldList(record).Get<T>(name);
}

// A rectangle on the head's front in voxels from its centre, x to the viewer's right, y up.
struct FeatureRect {
    float xMin;
    float yMin;
    float xMax;
    float yMax;
};

// Adds an X of five squares that meet only at their corners: one at the centre and four a step
// away diagonally. Around (-1.5, 1) the X spans x from -2.4 to -0.6 and y from 0.1 to 1.9, which
// keeps it inside the front.
void AddCross(std::vector<FeatureRect>& rects, float x, float y)
{
    constexpr float step = 0.6f;
    constexpr float half = step / 2.0f;
    for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {-step, -step}, {step, -step}, {-step, step}, {step, step}}) {
        rects.push_back({x + dx - half, y + dy - half, x + dx + half, y + dy + half});
    }
}

// Eyes 1 x 2 and a mouth 2 x 1; slit eyes and an open mouth; crossed eyes and a flat mouth.
std::vector<FeatureRect> Features(Types type)
{
    // Dead leaves the switch because its shape is built in steps below. A value without a case of
    // its own would end up there too and get the crossed eyes, so a new expression needs a case
    // here.
    switch (type) {
    case Types::Default: return {{-2.0f, 0.0f, -1.0f, 2.0f}, {1.0f, 0.0f, 2.0f, 2.0f}, {-1.0f, -2.0f, 1.0f, -1.0f}};
    case Types::Damaged:
        return {{-2.5f, 0.75f, -0.5f, 1.25f}, {0.5f, 0.75f, 2.5f, 1.25f}, {-1.0f, -2.5f, 1.0f, -0.5f}};
    case Types::Dead: break;
    }
    std::vector<FeatureRect> rects;
    AddCross(rects, -1.5f, 1.0f);
    AddCross(rects, 1.5f, 1.0f);
    rects.push_back({-1.0f, -1.75f, 1.0f, -1.25f});
    return rects;
}

// The features as boxes standing out of the front, upright and facing -z, without the sides
// that touch the head.
std::shared_ptr<engine::Mesh> FeatureMesh(Types type)
{
    constexpr Game::VoxelFaceDirection shown[] = {Game::VoxelFaceDirection::Back, Game::VoxelFaceDirection::Left,
                                                  Game::VoxelFaceDirection::Right, Game::VoxelFaceDirection::Top,
                                                  Game::VoxelFaceDirection::Bottom};
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<std::int32_t> triangles;
    for (const FeatureRect& rect : Features(type)) {
        // The box is centred half its depth in front of the head: z = -3 - 0.1 = -3.1. With a half
        // depth of 0.1 it spans -3.2 to -3, so its open rear rests exactly on the cube's front.
        const Vector3 centre = FromVoxels(0.5 * (rect.xMin + rect.xMax), 0.5 * (rect.yMin + rect.yMax),
                                          -kHalfHead - 0.5 * kFeatureDepth);
        const Vector3 half =
            FromVoxels(0.5 * (rect.xMax - rect.xMin), 0.5 * (rect.yMax - rect.yMin), 0.5 * kFeatureDepth);
        for (const Game::VoxelFaceDirection direction : shown) {
            // The unit face's corners are the signs of the box's.
            const auto first = static_cast<std::int32_t>(vertices.size());
            // The vertex count must be read before the corners are appended, because the face's
            // triangle indices start from it. Faces share no vertices, even along a common edge,
            // so each keeps its own normal and the boxes look hard-edged.
            const Game::VoxelCubeFace face = Game::VoxelCubeFace::Make(direction, Vector3(), 1.0f, true, first);
            for (const Vector3& sign : face.corners) {
                vertices.emplace_back(centre.x + sign.x * half.x, centre.y + sign.y * half.y,
                                      centre.z + sign.z * half.z);
                normals.push_back(face.normal);
            }
            triangles.insert(triangles.end(), face.triangles.begin(), face.triangles.end());
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    // The bounds derive from the vertices, so this has to follow SetVertices.
    mesh->RecalculateBounds();
    return mesh;
}

// Builds on the texture's path, so the mesh and the picture of an expression keep matching names.
std::string FeatureMeshPath(Types type) { return FaceTexturePath(type) + "Mesh"; }

// The held turn is made of quarter turns: its float noise is rounded away, to a ten-thousandth,
// so that the template reads plainly. Adding 0 turns a rounded -0 into 0.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4 + 0.0; }

// Heads are held at this turn under the head anchor; the model is stored turned back by it.
engine::Quaternion HeldTurn() { return engine::Quaternion::Euler(-90.0f, 0.0f, 90.0f); }

// Writes what does not depend on a skin. HeadBuilder loads these assets by path, so this has to
// run before the first head is built.
void WriteFaces(FighterAssets& assets)
{
    for (const auto& [type, name] : engine::EnumNames<Types>::table) {
        engine::Image picture(kFaceTexels, kFaceTexels);
        DrawFaceFeatures(picture, type);
        assets.WritePng(FaceTexturePath(type), picture);
        assets.WriteMesh(FeatureMeshPath(type), FeatureMesh(type));
    }
    // The cube's edge is given in engine units, the same six voxels that AddBody uses for the
    // collider.
    assets.WriteMesh(kCubeMesh, MakeVoxelCubeMesh(kHeadVoxels * kVoxelSize, kAllFacesOuter, engine::Vector2()));
    assets.WriteMesh(kPlaneMesh, engine::PrimitiveMesh::Quad());
    // The black comes from this material: the feature meshes carry only positions, normals and
    // triangles, so all three expressions can share it.
    auto features = std::make_shared<engine::Material>("Unlit/Color");
    features->SetColor("_Color", engine::Color::black);
    assets.WriteMaterial(kFeatureMaterial, features);
    auto plane = std::make_shared<engine::Material>("Unlit/Cutout");
    plane->renderQueue = engine::RenderQueue::AlphaTest;
    // The texture is fetched by path, so the pictures from the loop above must exist by now. The
    // default face is only the starting one; AddPlaneFace lists a texture for each expression.
    plane->SetTexture("_BaseMap", assets.Get<engine::Texture>(FaceTexturePath(Types::Default)));
    assets.WriteMaterial(kPlaneMaterial, plane);
}

// The body's look on a single block: every face outer, no damage shade, no flash yet.
void WriteHeadMaterial(FighterAssets& assets, const FighterSkinColor& skin)
{
    auto material = std::make_shared<engine::Material>("Voxel/Part");
    material->SetColor("_BaseColor", skin.color);
    // For Yellow, (1, 0.83, 0.1) times 0.3 gives a glow of (0.3, 0.249, 0.03), so the hue stays
    // that of the skin.
    material->SetColor("_EmissionColorBase", skin.color * kEmissionOfSkin);
    material->SetFloat("_HitPointRate", 1.0f);
    material->SetColor("_ReceiveDamageShockEmissionColor", engine::Color::black);
    material->SetFloat("_ReceiveDamageShockEmissionRate", 0.0f);
    assets.WriteMaterial("Materials/Head" + std::string(skin.id), material);
}

// Both paths must have been written before, since mesh and material are taken from the assets. The
// renderer is returned for AddView, which lists it in the head's fields; the two face steps have
// no use for it.
engine::MeshRenderer* AddModel(GameObject& object, FighterAssets& assets, const std::string& mesh,
                               const std::string& material)
{
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(assets.Get<engine::Mesh>(mesh));
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(assets.Get<engine::Material>(material));
    return renderer;
}

// Assembles one head, with one Build per instance. Build sets root_ and head_, and the steps that
// follow rely on them, so they cannot be called on their own or in another order. The assets and
// the skin are held by reference and must outlive the builder. The finished object passes to the
// caller, who has to destroy it.
class HeadBuilder {
public:
    HeadBuilder(FighterAssets& assets, const FighterSkinColor& skin) : assets_(assets), skin_(skin) {}

    GameObject* Build();

private:
    void AddBody();
    GameObject& AddView();
    GameObject& AddTurned(GameObject& view, const char* name, const Vector3& uprightVoxels);
    void AddMeshFace(GameObject& view);
    void AddPlaneFace(GameObject& view);
    void SetBreakRanges();
    static void SetLayer(engine::Transform& transform, int layer);

    FighterAssets& assets_;
    const FighterSkinColor& skin_;
    GameObject* root_ = nullptr;
    Game::DestructibleVoxelProxyBlockHead* head_ = nullptr;
};

GameObject* HeadBuilder::Build()
{
    root_ = GameObject::Create("Head" + std::string(skin_.id));
    AddBody();
    // The head component follows AddBody because its rigidbody and collider fields are filled by
    // looking those components up on the root. It precedes the remaining steps because they write
    // into head_ or refer to it.
    head_ = root_->AddComponent<Game::DestructibleVoxelProxyBlockHead>();
    Field<engine::Ref<engine::Rigidbody>>(*head_, "_rigidbody") = root_->GetComponent<engine::Rigidbody>();
    Field<engine::Ref<engine::Collider>>(*head_, "_collider") = root_->GetComponent<engine::BoxCollider>();
    SetBreakRanges();
    GameObject& view = AddView();
    AddMeshFace(view);
    AddPlaneFace(view);
    // The layer comes last, since the walk reaches only children that exist by now: the view and
    // the two faces under it.
    SetLayer(*root_->GetTransform(), engine::LayerNames::NameToLayer(kRagdollLayer));
    return root_;
}

// Sets the object first and then recurses into its children; an object without children ends the
// branch.
void HeadBuilder::SetLayer(engine::Transform& transform, int layer)
{
    transform.GetGameObject()->SetLayer(layer);
    for (int i = 0; i < transform.ChildCount(); ++i) {
        SetLayer(*transform.GetChild(i), layer);
    }
}

void HeadBuilder::AddBody()
{
    root_->AddComponent<engine::Rigidbody>()->SetMass(kHeadMass);
    // The box is a cube like the model, so the quarter turns applied to the faces need no
    // counterpart here.
    root_->AddComponent<engine::BoxCollider>()->SetSize(FromVoxels(kHeadVoxels, kHeadVoxels, kHeadVoxels));
}

void HeadBuilder::SetBreakRanges()
{
    Field<float>(*head_, "_dummyBreakForceRandomMin") = kBreakForce[0];
    Field<float>(*head_, "_dummyBreakForceRandomMax") = kBreakForce[1];
    Field<Vector3>(*head_, "_dummyBreakForceDirRandomMin") = kBreakDirection[0];
    Field<Vector3>(*head_, "_dummyBreakForceDirRandomMax") = kBreakDirection[1];
    Field<float>(*head_, "_dummyTorqueRandomMin") = kBreakTorque[0];
    Field<float>(*head_, "_dummyTorqueRandomMax") = kBreakTorque[1];
    Field<Vector3>(*head_, "_dummyTorqueDirRandomMin") = kBreakTorqueAxis[0];
    Field<Vector3>(*head_, "_dummyTorqueDirRandomMax") = kBreakTorqueAxis[1];
    Field<float>(*head_, "_flyToCameraForceRandomMin") = kFlyToCameraForce[0];
    Field<float>(*head_, "_flyToCameraForceRandomMax") = kFlyToCameraForce[1];
    Field<float>(*head_, "_flyToCameraTorqueRandomMin") = kFlyToCameraTorque[0];
    Field<float>(*head_, "_flyToCameraTorqueRandomMax") = kFlyToCameraTorque[1];
}

// The view anchor keeps the head's own axes: the block's shake offset is given in them.
GameObject& HeadBuilder::AddView()
{
    GameObject* view = GameObject::Create("View", root_->GetTransform());
    // The material path is put together the same way as in WriteHeadMaterial, and the two have to
    // change together.
    engine::MeshRenderer* renderer = AddModel(*view, assets_, kCubeMesh, "Materials/Head" + std::string(skin_.id));
    Field<engine::Ref<engine::Transform>>(*head_, "_viewAnchor") = view->GetTransform();
    // Only the cube's renderer is listed. The faces have materials of their own, so what the head
    // does to this list does not reach them.
    Field<std::vector<engine::Ref<engine::MeshRenderer>>>(*head_, "_meshRenderers") = {renderer};
    return *view;
}

// A face model built upright (facing -z, top +y), turned back by the head's held turn; its
// position in voxels.
GameObject& HeadBuilder::AddTurned(GameObject& view, const char* name, const Vector3& uprightVoxels)
{
    // Held at HeldTurn and turned by its inverse, the model ends up unturned, with its face to -z
    // and its top up. The position needs the same turn as the rotation, or the model would face
    // the right way from the wrong side of the cube.
    const engine::Quaternion back = engine::Quaternion::Inverse(HeldTurn());
    const Vector3 position = back * uprightVoxels;
    GameObject* object = GameObject::Create(name, view.GetTransform());
    // Rounding is done in voxels, before the scale to engine units. For the plane, (0, 0, -3.05)
    // turns onto a single axis with length 3.05, and the float noise left on the other two becomes
    // a plain 0.
    object->GetTransform()->SetLocalPosition(FromVoxels(Rounded(position.x), Rounded(position.y), Rounded(position.z)));
    // Each component is the product of two half-angle terms of about 0.7071, so it rounds to
    // exactly 0.5 or -0.5. The four squares still add up to 1, and the quaternion stays of unit
    // length.
    object->GetTransform()->SetLocalRotation(
        engine::Quaternion(static_cast<float>(Rounded(back.x)), static_cast<float>(Rounded(back.y)),
                           static_cast<float>(Rounded(back.z)), static_cast<float>(Rounded(back.w))));
    return *object;
}

void HeadBuilder::AddMeshFace(GameObject& view)
{
    // No offset is needed, because FeatureMesh has already placed the boxes at the front relative
    // to the head's centre.
    GameObject& object = AddTurned(view, "FaceMesh", Vector3());
    AddModel(object, assets_, FeatureMeshPath(Types::Default), kFeatureMaterial);
    auto* face = root_->AddComponent<Game::FacialExpressionControllerMesh>();
    // The links go both ways: the controller gets the head here, and the head gets the controller
    // at the end.
    Field<engine::Ref<Game::DestructibleVoxelProxyBlockHead>>(*face, "_destructibleVoxelProxyBlockHead") = head_;
    Field<engine::Ref<engine::MeshFilter>>(*face, "_faceMeshFilter") = object.GetComponent<engine::MeshFilter>();
    auto& infos = Field<std::vector<Game::FacialExpressionControllerMesh::FacialExpressionMeshInfo>>(
        *face, "_facialExpressionInfos");
    // This walks the same enum table as WriteFaces, so every expression listed here has had its
    // mesh written.
    for (const auto& [type, name] : engine::EnumNames<Types>::table) {
        infos.push_back({type, assets_.Get<engine::Mesh>(FeatureMeshPath(type))});
    }
    Field<engine::Ref<Game::FacialExpressionControllerMesh>>(*head_, "_meshFacialExpressionController") = face;
}

void HeadBuilder::AddPlaneFace(GameObject& view)
{
    // Unlike the block mesh, the quad lies at its own origin, so it has to be moved 3 + 0.05
    // voxels out to sit just off the front.
    GameObject& object = AddTurned(view, "FacePlane", Vector3(0, 0, -kHalfHead - kPlaneLift));
    const Vector3 front = FromVoxels(kHeadVoxels, kHeadVoxels, 0);
    // The quad is stretched to the head's full edge in x and y. It is flat, so z keeps a scale of
    // 1 instead of the 0 that FromVoxels yields there.
    object.GetTransform()->SetLocalScale(Vector3(front.x, front.y, 1.0f));
    AddModel(object, assets_, kPlaneMesh, kPlaneMaterial);
    auto* face = root_->AddComponent<Game::FacialExpressionController>();
    Field<engine::Ref<Game::DestructibleVoxelProxyBlockHead>>(*face, "_destructibleVoxelProxyBlockHead") = head_;
    Field<engine::Ref<engine::MeshRenderer>>(*face, "_faceMeshRenderer") = object.GetComponent<engine::MeshRenderer>();
    auto& infos =
        Field<std::vector<Game::FacialExpressionController::FacialExpressionInfo>>(*face, "_facialExpressionInfos");
    for (const auto& [type, name] : engine::EnumNames<Types>::table) {
        infos.push_back({type, assets_.Get<engine::Texture>(FaceTexturePath(type))});
    }
    Field<engine::Ref<Game::FacialExpressionController>>(*head_, "_planeFacialExpressionController") = face;
}

} // namespace

// The span views the constant array above, so it stays valid for the whole run and callers need
// not copy it.
std::span<const FighterSkinColor> FighterSkinColors() { return kSkins; }

std::string HeadPath(std::string_view skinId) { return "Heads/" + std::string(skinId); }

// Looks the expression up in the enum's name table, so the path follows the name listed there.
// FeatureMeshPath depends on this result as well.
std::string FaceTexturePath(Game::FacialExpressionTypes type)
{
    for (const auto& [each, name] : engine::EnumNames<Types>::table) {
        if (each == type) {
            return "Heads/Face" + std::string(name);
        }
    }
    return "";
}

void DrawFaceFeatures(engine::Image& picture, Game::FacialExpressionTypes type)
{
    // The width serves for both directions, so a picture of lesser height would be given rows past
    // its end.
    const int size = picture.Width();
    // A texel covers 0.375 voxel in the 16-texel face texture and 0.1875 in a 32-texel thumbnail,
    // so the same rectangles fit both.
    const float texel = kHeadVoxels / static_cast<float>(size);
    for (const FeatureRect& rect : Features(type)) {
        for (int row = 0; row < size; ++row) {
            // Rows run from the top; the rectangles' y runs up.
            const float y = kHalfHead - (static_cast<float>(row) + 0.5f) * texel;
            for (int column = 0; column < size; ++column) {
                const float x = -kHalfHead + (static_cast<float>(column) + 0.5f) * texel;
                // A texel counts by its centre, and the upper edges are left out so that touching
                // rectangles never claim the same one. At 16 texels the left default eye, x from
                // -2 to -1, takes columns 3 and 4 with centres -1.6875 and -1.3125; columns 2 and
                // 5 lie at -2.0625 and -0.9375, just outside. Texels outside the features keep
                // what the picture held before.
                if (x >= rect.xMin && x < rect.xMax && y >= rect.yMin && y < rect.yMax) {
                    picture.Set(column, row, {0, 0, 0, 255});
                }
            }
        }
    }
}

void WriteFighterHeads(FighterAssets& assets)
{
    WriteFaces(assets);
    for (const FighterSkinColor& skin : kSkins) {
        // The material has to be stored first, because Build loads it by path.
        WriteHeadMaterial(assets, skin);
        GameObject* head = HeadBuilder(assets, skin).Build();
        assets.WriteTemplate(HeadPath(skin.id), *head);
        // The object was only the source for the template; destroying it keeps the built heads
        // from piling up.
        engine::DestroyImmediate(head);
    }
}

} // namespace fighters
