// What a shaking voxel body costs: two fighter-sized skinned voxel bodies (300 parts each,
// 15 bones of 20 unit-cube parts) stepped and drawn into an offscreen 720x1280 frame, once with
// a view offset that changes every frame (every bind pose recomputed and the skin matrices
// resent) and once at rest. The bodies' frame step and the render run in both. Rounds are
// taken in turns; the last line printed is the fastest shaking round over the fastest at rest.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelMeshView.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace {

using namespace engine;

constexpr PixelSize kScreen{720, 1280};
constexpr int kFrames = 200;
constexpr int kRounds = 5;
constexpr int kBones = 15;
// With 15 bones this gives the 300 parts of a body.
constexpr int kPartsPerBone = 20;
constexpr float kPartSize = 0.1f;
constexpr double kGoal = 1.2;

// Reaches a field by the name it is listed under, for fields set here without a setter. T has to
// be given by the caller, and assigning through the returned reference sets the field.
template <class T, class R>
T& Field(R& object, std::string_view name)
{
    return FieldList(object).Get<T>(name);
}

// A unit cube scaled to a voxel part, outer faces all round (uv2.y above 2).
std::shared_ptr<Mesh> PartMesh()
{
    std::shared_ptr<Mesh> cube = PrimitiveMesh::Cube();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv2;
    for (std::size_t i = 0; i < cube->Vertices().size(); ++i) {
        vertices.push_back(cube->Vertices()[i] * kPartSize);
        // The cube's own coordinates keep their place within the face and only y is raised: (0.25,
        // 0.5) becomes (0.25, 2.5).
        uv2.push_back(cube->Uv()[i] + Vector2(0, 2));
    }
    cube->SetVertices(std::move(vertices));
    cube->SetUv2(std::move(uv2));
    // Has to follow SetVertices: bounds taken from the unit cube would be ten times too wide for
    // the part.
    cube->RecalculateBounds();
    return cube;
}

// A chain of bones up a column, each with a row of parts, drawn through one skinned mesh.
Game::DestructibleVoxelSkinnedMesh* AddBody(const Vector3& position, const std::shared_ptr<Mesh>& partMesh)
{
    GameObject* fighter = GameObject::Create("Fighter");
    fighter->GetTransform()->SetPosition(position);
    auto* body = fighter->AddComponent<Game::DestructibleVoxelSkinnedMesh>();
    GameObject* drawn = GameObject::Create("Drawn", fighter->GetTransform());
    auto* renderer = drawn->AddComponent<SkinnedMeshRenderer>();
    auto* view = drawn->AddComponent<Game::DestructibleVoxelMeshView>();
    // The body gets its renderer and view through its fields, which has to happen before
    // Initialize and InitializeView below.
    Field<Ref<SkinnedMeshRenderer>>(*body, "_dynamicRenderer") = renderer;
    Field<Ref<Game::DestructibleVoxelMeshView>>(*body, "_meshView") = view;
    // parent and below move up one bone at the end of each pass, so the transforms and the bone
    // links form the same chain.
    Transform* parent = fighter->GetTransform();
    Game::DestructibleVoxelBone* below = nullptr;
    Game::DestructibleVoxelSkinnedMeshAttributes attributes;
    for (int b = 0; b < kBones; ++b) {
        GameObject* boneObject = GameObject::Create("Bone" + std::to_string(b), parent);
        // The offset is relative to the bone before: steps of 0.12 put the last bone 14 * 0.12 =
        // 1.68 above the fighter.
        boneObject->GetTransform()->SetLocalPosition(Vector3(0, b == 0 ? 0.0f : kPartSize * 1.2f, 0));
        auto* bone = boneObject->AddComponent<Game::DestructibleVoxelBone>();
        if (below != nullptr) {
            below->AddChildBone(bone);
        } else {
            // The first bone stands in for all eleven named bones of the attributes. The other
            // bones are joined on only through AddChildBone.
            for (auto member : {&Game::DestructibleVoxelSkinnedMeshAttributes::RootBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::HipLBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::HipRBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::SpineBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::ChestBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::NeckBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::HeadBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::RightScapulaBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::RightShoulderBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::RightElbowBone,
                                &Game::DestructibleVoxelSkinnedMeshAttributes::RightHandBone}) {
                attributes.*member = bone;
            }
        }
        for (int p = 0; p < kPartsPerBone; ++p) {
            GameObject* object = GameObject::Create("Part", boneObject->GetTransform());
            // Part 0 sits at (0 - 10) * 0.1 = -1.0 and part 19 at 0.9, side by side without gaps.
            object->GetTransform()->SetLocalPosition(
                Vector3((static_cast<float>(p) - kPartsPerBone * 0.5f) * kPartSize, 0, 0));
            object->AddComponent<MeshFilter>()->SetSharedMesh(partMesh);
            object->AddComponent<MeshRenderer>();
            auto* part = object->AddComponent<Game::DestructibleVoxelParts>();
            // The link is made both ways, part to bone and bone to part; a new part needs both.
            part->SetVoxelBone(bone);
            bone->VoxelParts.emplace_back(part);
        }
        parent = boneObject->GetTransform();
        below = bone;
    }
    // Comes after the loop, when the bones, their parts and the attributes are complete; the view
    // is set up after the body.
    body->Initialize(&attributes, nullptr, nullptr);
    const Game::DestructibleVoxelColoringData skin(Color(0.3f, 0.55f, 0.95f), Color::black, Color::red, Color::yellow,
                                                   nullptr, false, MinMaxGradient(Color::white));
    body->InitializeView(std::make_shared<Material>("Voxel/Body"), skin);
    return body;
}

// The scene both benchmarks share: a camera, a light and two bodies drawn from one part mesh.
// Building it once keeps the set-up out of the timed loops, and roots lists the top objects that
// the destructor has to destroy.
struct Stage {
    Stage()
    {
        GameObject* cameraObject = GameObject::Create("Camera");
        const Vector3 eye(0, 1, -4);
        cameraObject->GetTransform()->SetPositionAndRotation(eye, Quaternion::LookRotation(Vector3(0, 0.9f, 0) - eye));
        cameraObject->AddComponent<Camera>();
        roots.push_back(cameraObject);
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>();
        roots.push_back(sun);
        RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.3f));
        const std::shared_ptr<Mesh> partMesh = PartMesh();
        bodies = {AddBody(Vector3(-0.8f, 0, 0), partMesh), AddBody(Vector3(0.8f, 0, 0), partMesh)};
        for (Game::DestructibleVoxelSkinnedMesh* body : bodies) {
            roots.push_back(body->GetGameObject());
        }
    }

    // While the context still holds what they uploaded.
    ~Stage()
    {
        for (GameObject* root : roots) {
            DestroyImmediate(root);
        }
    }

    void Frame(bool shaking)
    {
        ++frame;
        const float phase = static_cast<float>(frame);
        // The offset moves round a circle of radius 0.05 by one radian a frame, so consecutive
        // frames differ. Frame 1 gives about (0.042, 0.027). The counter runs on across rounds.
        const Vector3 offset = shaking ? Vector3(0.05f * std::sin(phase), 0.05f * std::cos(phase), 0) : Vector3::zero;
        for (Game::DestructibleVoxelSkinnedMesh* body : bodies) {
            // Called at rest too, with zero, so that the two cases differ only in whether the
            // value changes. Just the first resting frame after a shaking round still sees a
            // change.
            body->SetViewOffset(offset);
            body->ManualUpdate();
        }
        pipeline.RenderFrame(context);
        // Waits until the drawing is done; without it a frame's time could end while its commands
        // were still queued, and their cost would fall on a later frame.
        glFinish();
    }

    // Declared ahead of the pipeline on purpose: members are built in this order and destroyed in
    // reverse, so the context exists before the constructor makes the scene and outlasts the
    // pipeline.
    OffscreenContext context{kScreen};
    RenderPipeline pipeline;
    std::vector<Game::DestructibleVoxelSkinnedMesh*> bodies;
    std::vector<GameObject*> roots;
    int frame = 0;
};

// The benchmark functions receive nothing but the state, so they reach the scene through this.
// main owns the Stage and sets the pointer before the runs.
Stage* stage = nullptr;

void BodiesShaking(benchmark::State& state)
{
    for (auto _ : state) {
        stage->Frame(true);
    }
}

void BodiesAtRest(benchmark::State& state)
{
    for (auto _ : state) {
        stage->Frame(false);
    }
}

// The console report, keeping each benchmark's fastest round, in seconds a frame.
class FrameTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // A run that did no iterations has no time to keep and would divide by zero.
            if (run.iterations > 0) {
                const double frame = run.real_accumulated_time / static_cast<double>(run.iterations);
                // try_emplace stores the first round's time and leaves a later round's entry
                // alone, so the minimum works in both cases: rounds of 4.1, 3.9 and 4.0 ms leave
                // 3.9.
                double& fastest = seconds.try_emplace(run.run_name.function_name, frame).first->second;
                fastest = std::min(fastest, frame);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    auto owned = std::make_unique<Stage>();
    stage = owned.get();
    for (int round = 0; round < kRounds; ++round) {
        // Registering the pair inside the round loop is what alternates shaking and resting
        // rounds.
        for (const auto& [name, frame] :
             {std::pair{"BodiesShaking", &BodiesShaking}, std::pair{"BodiesAtRest", &BodiesAtRest}}) {
            // The fixed count gives each round the same 200 frames instead of a number the library
            // picks. Real time is used because the wait in glFinish need not show up as processor
            // time.
            benchmark::RegisterBenchmark(name, frame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }
    FrameTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    // Destroys the scene and its context, so no benchmark may run after this line.
    owned.reset();
    benchmark::Shutdown();

    // A benchmark left out by a filter reads as 0 here, and the ratio below then prints 0 when the
    // resting time is the missing one. Times of 4.4 and 4.0 ms give 1.100.
    const double shaking = times.seconds["BodiesShaking"];
    const double rest = times.seconds["BodiesAtRest"];
    std::printf("shaking frame: %.3f ms\nframe at rest: %.3f ms (fastest of %d rounds of %d frames)\n", shaking * 1e3,
                rest * 1e3, kRounds, kFrames);
    std::printf("voxel body shake cost ratio: %.3f (goal %.1f)\n", rest > 0.0 ? shaking / rest : 0.0, kGoal);
    return 0;
}
