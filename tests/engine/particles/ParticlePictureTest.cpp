#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EffectStage.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenRenderTest.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSceneTest.h"

namespace engine::test {
namespace {

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(PENMARROW_TESTS_DIR) + "/engine/particles/fixtures/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ParticlePicture : public OffscreenRenderTest {
protected:
    ParticlePicture() : OffscreenRenderTest({96, 96}) {}

    void TearDown() override
    {
        DestroyAllSceneObjects();
        OffscreenRenderTest::TearDown();
    }

    EffectStage stage_;
    RenderPipeline pipeline_;
};

// Six blended billboards of random size, turn and colour round the effect's centre; a child's
// three streaks flying right, drawn out along their velocity; another's three lit cubes,
// turned with their tilted object and each about its own z by its rotation.
TEST_F(ParticlePicture, BillboardsFaceTheCameraStreaksStretchAlongTheirFlightMeshesTurn)
{
    Camera* camera = AddCamera("Camera", {0, 0, -4}, Quaternion::identity);
    camera->backgroundColor = Color(0.1f, 0.12f, 0.15f);
    GameObject* effect = stage_.Effect(ReadFixture("Sparks.json"));
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetRotation(Quaternion::Euler(40, 30, 0));
    sun->AddComponent<Light>();
    const auto blended = std::make_shared<Material>("Particles/Unlit");
    blended->renderQueue = RenderQueue::Transparent;
    const auto lit = std::make_shared<Material>("Voxel/Lit");
    for (ParticleSystemRenderer* renderer : effect->GetComponentsInChildren<ParticleSystemRenderer>()) {
        const bool chunks = renderer->renderMode == ParticleSystemRenderMode::Mesh;
        renderer->mesh = chunks ? PrimitiveMesh::Cube() : nullptr;
        renderer->SetSharedMaterial(chunks ? lit : blended);
    }
    stage_.RunFrames(8);

    EXPECT_TRUE(MatchesReferencePicture(pipeline_.RenderFrameToImage(context_), "ParticleBillboardsStreaksAndMeshes"));
}

} // namespace
} // namespace engine::test
