/*
 * Builds and clears small scenes for the render tests. The two Add helpers create a game object,
 * place it and give it its components, then return the camera or renderer so that a test can go on
 * configuring it. The objects stay in the scenes until DestroyAllSceneObjects runs;
 * SceneObjectsTest calls it in its teardown, and a fixture with another base has to call it
 * itself.
 */
#pragma once

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

// Destroys every object a test left in the scenes, so no camera, light or renderer stays
// enabled for the next test.
inline void DestroyAllSceneObjects()
{
    Lifecycle::EndOfFrame();
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        for (GameObject* root : SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
            DestroyImmediate(root);
        }
    }
}

inline Camera* AddCamera(const std::string& name, const Vector3& position, const Quaternion& rotation)
{
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPositionAndRotation(position, rotation);
    return object->AddComponent<Camera>();
}

inline MeshRenderer* AddMeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                                   std::shared_ptr<Material> material, const Vector3& position,
                                   const Quaternion& rotation = Quaternion::identity)
{
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPositionAndRotation(position, rotation);
    // Mesh and material are set as shared, so objects given the same pointers use the same assets
    // until one asks for its own through GetMesh or GetMaterial.
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

class SceneObjectsTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyAllSceneObjects(); }
};

} // namespace engine::test
