/*
 * Provides a ready-wired head with two kinds of face for tests to build on. SetUp creates the head
 * object first, then the anchor with its model, and finally the plane face and the mesh face, both
 * of which need the head and the anchor to exist. The private fields are filled by name through
 * FieldOf. The fixture keeps the textures and meshes it hands out, so a test can compare what a
 * face shows with what an expression should show.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "game/fighters/FacialExpressionController.h"
#include "game/fighters/FacialExpressionControllerMesh.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"

namespace head_test {

// Returns a reference into the record itself, so assigning to it changes the component. T has to
// be spelled out, while R follows from the argument; a field that holds a base type is asked for
// as such, like Ref<Collider> for the box collider below.
template <class T, class R>
T& FieldOf(R& record, std::string_view name)
{
    return engine::FieldList(record).Get<T>(name);
}

// A unit-cube head with its model under a view anchor, a plane face with a texture for every
// expression and a mesh face without a dead mesh; not yet initialized.
class HeadTest : public scene_test::SceneTest {
protected:
    using Types = Game::FacialExpressionTypes;

    Game::DestructibleVoxelProxyBlockHead* head = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* anchor = nullptr;
    engine::MeshRenderer* model = nullptr;
    Game::FacialExpressionController* planeFace = nullptr;
    engine::MeshRenderer* planeRenderer = nullptr;
    Game::FacialExpressionControllerMesh* meshFace = nullptr;
    engine::MeshFilter* meshFilter = nullptr;
    std::shared_ptr<engine::Material> headMaterial = std::make_shared<engine::Material>("Unlit/Color");
    std::shared_ptr<engine::Material> faceMaterial = std::make_shared<engine::Material>("Unlit/Color");
    // This is what the plane face shows before any expression is applied; being a separate
    // texture, it can be told apart from those in the textures list.
    std::shared_ptr<engine::Texture> templateLook = std::make_shared<engine::Texture>(1, 1);
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;

    void SetUp() override
    {
        SceneTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Head");
        body = object->AddComponent<engine::Rigidbody>();
        head = object->AddComponent<Game::DestructibleVoxelProxyBlockHead>();
        FieldOf<engine::Ref<engine::Rigidbody>>(*head, "_rigidbody") = body;
        FieldOf<engine::Ref<engine::Collider>>(*head, "_collider") = object->AddComponent<engine::BoxCollider>();
        anchor = engine::GameObject::Create("Model", object->GetTransform())->GetTransform();
        FieldOf<engine::Ref<engine::Transform>>(*head, "_viewAnchor") = anchor;
        model = AddRenderer(anchor->GetGameObject(), engine::PrimitiveMesh::Cube(), headMaterial);
        // Only the model is listed here; the renderers of the two faces are not.
        FieldOf<std::vector<engine::Ref<engine::MeshRenderer>>>(*head, "_meshRenderers") = {model};
        // Minimum and maximum are both 2, so the random force has just one possible value and
        // tests can rely on it.
        for (const char* name : {"_flyToCameraForceRandomMin", "_flyToCameraForceRandomMax"}) {
            FieldOf<float>(*head, name) = 2.0f;
        }
        // Both calls parent their face objects to the anchor and link back to the head, so they
        // come after those two are set.
        AddPlaneFace(object);
        AddMeshFace(object);
    }

    // Adds the filter with its mesh and then the renderer, and returns the renderer because the
    // callers wire it into fields. Mesh and material arrive by value and are moved on.
    static engine::MeshRenderer* AddRenderer(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                                             std::shared_ptr<engine::Material> material)
    {
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    void AddPlaneFace(engine::GameObject* headObject)
    {
        faceMaterial->SetTexture("_BaseMap", templateLook);
        planeRenderer = AddRenderer(engine::GameObject::Create("PlaneFace", anchor),
                                    engine::PrimitiveMesh::Quad(), faceMaterial);
        // The controller sits on the head object, while the renderer it controls is on the
        // PlaneFace child. The two components are linked both ways: the controller gets the head
        // here, and the head gets the controller at the end.
        planeFace = headObject->AddComponent<Game::FacialExpressionController>();
        FieldOf<engine::Ref<Game::DestructibleVoxelProxyBlockHead>>(*planeFace, "_destructibleVoxelProxyBlockHead") =
            head;
        FieldOf<engine::Ref<engine::MeshRenderer>>(*planeFace, "_faceMeshRenderer") = planeRenderer;
        auto& infos = FieldOf<std::vector<Game::FacialExpressionController::FacialExpressionInfo>>(
            *planeFace, "_facialExpressionInfos");
        // The order matters, because PlaneTexture uses the type's number as an index into
        // textures. Default, Damaged and Dead therefore have to be added as 0, 1 and 2.
        for (const Types type : {Types::Default, Types::Damaged, Types::Dead}) {
            textures.push_back(std::make_shared<engine::Texture>(1, 1));
            infos.push_back({type, textures.back()});
        }
        FieldOf<engine::Ref<Game::FacialExpressionController>>(*head, "_planeFacialExpressionController") = planeFace;
    }

    void AddMeshFace(engine::GameObject* headObject)
    {
        engine::GameObject* object = engine::GameObject::Create("MeshFace", anchor);
        // The face starts out as a cube and its expressions are quads, so an applied expression is
        // visible as a change of mesh. It shares the head's material with the model.
        AddRenderer(object, engine::PrimitiveMesh::Cube(), headMaterial);
        meshFilter = object->GetComponent<engine::MeshFilter>();
        meshFace = headObject->AddComponent<Game::FacialExpressionControllerMesh>();
        FieldOf<engine::Ref<Game::DestructibleVoxelProxyBlockHead>>(*meshFace, "_destructibleVoxelProxyBlockHead") =
            head;
        FieldOf<engine::Ref<engine::MeshFilter>>(*meshFace, "_faceMeshFilter") = meshFilter;
        auto& infos = FieldOf<std::vector<Game::FacialExpressionControllerMesh::FacialExpressionMeshInfo>>(
            *meshFace, "_facialExpressionInfos");
        // The meshes list ends up with Default at 0 and Damaged at 1, and has no entry at 2.
        for (const Types type : {Types::Default, Types::Damaged}) {
            meshes.push_back(engine::PrimitiveMesh::Quad());
            infos.push_back({type, meshes.back()});
        }
        FieldOf<engine::Ref<Game::FacialExpressionControllerMesh>>(*head, "_meshFacialExpressionController") =
            meshFace;
    }

    // The texture the plane face draws with now.
    std::shared_ptr<engine::Texture> PlaneLook() const
    {
        // Goes through the renderer and not through faceMaterial, so the answer stays right if the
        // renderer is given another material.
        return planeRenderer->SharedMaterial()->GetTexture("_BaseMap");
    }
    // The type's number is the index, so Damaged gives textures[1]. Types beyond the three added
    // in AddPlaneFace have no entry.
    std::shared_ptr<engine::Texture> PlaneTexture(Types type) const { return textures[static_cast<int>(type)]; }
};

} // namespace head_test
