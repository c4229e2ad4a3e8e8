// The render pipeline's frame time against a minimal raw-GL loop that draws the same geometry
// with the same shaders into the same offscreen 720x1280 frame: a 20,000-triangle scene of 40
// lit spheres and a fighter-sized skinned mesh (300 bones, 6,000 triangles, its bone matrices
// computed and uploaded every frame by both). Each draws 200 frames a round, for five rounds
// taken in turns; the last line printed is the pipeline's fastest round over the raw loop's.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace engine;

// The offscreen context, the raw loop's viewport and its camera view all take this size, which
// keeps the two frames comparable pixel by pixel.
constexpr PixelSize kScreen{720, 1280};
constexpr int kFrames = 200;
constexpr int kRounds = 5;
constexpr int kSphereColumns = 5;
constexpr int kSphereRows = 8;
// 25 slices by 10 stacks: 500 triangles a sphere.
constexpr int kSphereSlices = 25;
constexpr int kSphereStacks = 10;
constexpr int kBoneColumns = 15;
constexpr int kBoneRows = 20;
// 5 slices by 2 stacks: 20 triangles a bone.
constexpr int kPieceSlices = 5;
constexpr int kPieceStacks = 2;
// A matrix is four RGBA texels, so a full row of the bone texture holds 256 matrices in 1024
// texels.
constexpr int kMatricesPerRow = 256;

// A body of 300 bones in a 15 by 20 grid under one root, each carrying a small sphere whose
// vertices follow it and, a little, the bone below it.
std::shared_ptr<Mesh> FighterMesh(const std::vector<Vector3>& rest)
{
    // One small sphere is built once and stamped at every bone's rest position.
    const std::shared_ptr<Mesh> piece = PrimitiveMesh::Sphere(kPieceSlices, kPieceStacks);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<BoneWeight> weights;
    std::vector<std::int32_t> triangles;
    std::vector<Matrix4x4> bindPoses;
    for (std::size_t bone = 0; bone < rest.size(); ++bone) {
        // The piece's indices count from zero, so each copy adds the number of vertices already
        // laid down before it.
        const auto first = static_cast<std::int32_t>(vertices.size());
        for (std::size_t i = 0; i < piece->Vertices().size(); ++i) {
            vertices.push_back(rest[bone] + piece->Vertices()[i] * 0.14f);
            // The piece is only scaled evenly and moved, which leaves the directions of its
            // normals as they were.
            normals.push_back(piece->Normals()[i]);
            colors.emplace_back(0.9f, 0.5f + 0.4f * static_cast<float>(bone % kBoneColumns) / kBoneColumns, 0.3f);
            BoneWeight weight;
            // Bones are numbered row by row, so the bone below is kBoneColumns earlier: bone 20
            // leans on bone 5. The lowest row has none below and names itself twice, so bone 7
            // gets 0.8 + 0.2 and the weights still sum to 1.
            weight.boneIndex0 = static_cast<int>(bone);
            weight.weight0 = 0.8f;
            weight.boneIndex1 = static_cast<int>(bone >= kBoneColumns ? bone - kBoneColumns : bone);
            weight.weight1 = 0.2f;
            weights.push_back(weight);
        }
        for (const std::int32_t index : piece->GetTriangles(0)) {
            triangles.push_back(first + index);
        }
        // A bind pose takes a vertex from mesh space to its bone's own space. The rest pose has no
        // rotation, so the negated position is the whole inverse.
        bindPoses.push_back(Matrix4x4::Translate(-rest[bone]));
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBindPoses(std::move(bindPoses));
    mesh->RecalculateBounds();
    return mesh;
}

// The scene, as game objects the pipeline draws.
struct Scene {
    Scene()
    {
        GameObject* cameraObject = GameObject::Create("Camera");
        const Vector3 eye(0, 2.5f, -11);
        cameraObject->GetTransform()->SetPositionAndRotation(eye, Quaternion::LookRotation(Vector3(0, 2, 0) - eye));
        camera = cameraObject->AddComponent<Camera>();
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(Quaternion::Euler(50, -30, 0));
        light = sun->AddComponent<Light>();
        RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.3f));

        const auto lit = std::make_shared<Material>("Voxel/Lit");
        sphere = PrimitiveMesh::Sphere(kSphereSlices, kSphereStacks);
        // RawMesh reads a colour for every vertex, so the sphere needs a full set of them before
        // the raw loop is built.
        sphere->SetColors(std::vector<Color>(sphere->Vertices().size(), Color(0.3f, 0.6f, 0.95f)));
        for (int row = 0; row < kSphereRows; ++row) {
            for (int column = 0; column < kSphereColumns; ++column) {
                GameObject* ball = GameObject::Create("Ball");
                // Columns are centred on zero, from -3.2 to 3.2. Each row is 0.6 higher and 1.5
                // further from the camera at z = -11, so the order of creation is also nearest row
                // first, which the raw loop relies on.
                ball->GetTransform()->SetPosition({(static_cast<float>(column) - 2.0f) * 1.6f,
                                                   static_cast<float>(row) * 0.6f, static_cast<float>(row) * 1.5f});
                ball->AddComponent<MeshFilter>()->SetSharedMesh(sphere);
                ball->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);
                spheres.push_back(ball->GetTransform());
            }
        }

        GameObject* root = GameObject::Create("Fighter");
        // At z = -3 the fighter stands in front of the first row of spheres at z = 0, which is why
        // the raw loop draws it before them.
        root->GetTransform()->SetPosition({0, 0.5f, -3});
        std::vector<Vector3> rest;
        std::vector<Transform*> boneTransforms;
        for (int row = 0; row < kBoneRows; ++row) {
            for (int column = 0; column < kBoneColumns; ++column) {
                // 7 is the middle of the 15 columns, giving x from -1.05 to 1.05; it has to change
                // together with kBoneColumns.
                const Vector3 local((static_cast<float>(column) - 7.0f) * 0.15f, static_cast<float>(row) * 0.15f, 0);
                GameObject* bone = GameObject::Create("Bone", root->GetTransform());
                bone->GetTransform()->SetLocalPosition(local);
                // The bones turn away from the unrotated rest pose by one degree a row, up to 19,
                // so the skin matrices are more than plain moves.
                bone->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, static_cast<float>(row)));
                // The rest positions and the transforms must stay in the same order, since the
                // vertex weights and bind poses refer to bones by this index.
                rest.push_back(local);
                boneTransforms.push_back(bone->GetTransform());
            }
        }
        skinned = root->AddComponent<SkinnedMeshRenderer>();
        skinned->SetSharedMesh(FighterMesh(rest));
        skinned->SetBones(boneTransforms);
        skinned->SetRootBone(root->GetTransform());
        skinned->SetSharedMaterial(std::make_shared<Material>("Voxel/LitSkinned"));
    }

    ~Scene()
    {
        // The bones hang under the fighter's object, which is destroyed here, and get no call of
        // their own.
        for (GameObject* object : {camera->GetGameObject(), light->GetGameObject(), skinned->GetGameObject()}) {
            DestroyImmediate(object);
        }
        for (Transform* ball : spheres) {
            DestroyImmediate(ball->GetGameObject());
        }
    }

    // The camera, light and skinned renderer are components of game objects, so these plain
    // pointers are valid only until the destructor destroys those objects.
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::shared_ptr<Mesh> sphere;
    // Kept in drawing order, nearest row first; the raw loop walks it as it stands, without
    // sorting.
    std::vector<Transform*> spheres;
    SkinnedMeshRenderer* skinned = nullptr;
};

// One mesh in a vertex array: positions, normals, colours and, when skinned, bone indices
// and weights, at the attribute locations the shaders declare.
class RawMesh {
public:
    // Copies the mesh into GL buffers once, so later changes to the mesh are not seen. It needs a
    // current context, and a normal and a colour for every vertex.
    explicit RawMesh(const Mesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.Triangles().size()))
    {
        const bool skinned = !mesh.BoneWeights().empty();
        // Counted in floats: 3 for position, 3 for normal and 4 for colour make 10; 4 bone indices
        // and 4 weights bring it to 18.
        const int stride = skinned ? 18 : 10;
        std::vector<float> floats;
        for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
            const Vector3& p = mesh.Vertices()[i];
            const Vector3& n = mesh.Normals()[i];
            const Color& c = mesh.Colors()[i];
            floats.insert(floats.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
            if (skinned) {
                const BoneWeight& w = mesh.BoneWeights()[i];
                // Bone indices are stored as floats because the whole interleaved buffer is
                // described to GL as GL_FLOAT.
                floats.insert(floats.end(),
                              {static_cast<float>(w.boneIndex0), static_cast<float>(w.boneIndex1),
                               static_cast<float>(w.boneIndex2), static_cast<float>(w.boneIndex3), w.weight0, w.weight1,
                               w.weight2, w.weight3});
            }
        }
        const std::vector<std::int32_t> indices = mesh.Triangles();
        glGenVertexArrays(1, &array_);
        // The vertex array must be bound first: it records the index buffer binding and the
        // attribute layout set below, so Draw has only to bind it again.
        glBindVertexArray(array_);
        glGenBuffers(1, &vertices_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats.size() * sizeof(float)), floats.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &indices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::int32_t)),
                     indices.data(), GL_STATIC_DRAW);
        const auto attribute = [stride](GLuint location, int components, int offset) {
            glEnableVertexAttribArray(location);
            // This call ties the attribute to the buffer bound to GL_ARRAY_BUFFER at that moment.
            // Offsets are given in floats and turned into bytes here, so the colour at 6 starts at
            // byte 24.
            glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * sizeof(float)));
        };
        attribute(0, 3, 0);
        attribute(1, 3, 3);
        attribute(2, 4, 6);
        if (skinned) {
            attribute(5, 4, 10);
            attribute(6, 4, 14);
        }
        // Unbinding keeps later index buffer bindings from being recorded in this vertex array.
        glBindVertexArray(0);
    }
    ~RawMesh()
    {
        glDeleteVertexArrays(1, &array_);
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
    }
    // A copy would hold the same GL names, and both destructors would delete them.
    RawMesh(const RawMesh&) = delete;
    RawMesh& operator=(const RawMesh&) = delete;

    void Draw() const
    {
        // The array is left bound; DrawFrame unbinds it once, after its last draw.
        glBindVertexArray(array_);
        // With an index buffer bound, the null pointer means an offset of zero into it.
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    }

private:
    GLuint array_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_;
};

// Builds a separate program from the sources of the shader found under that name, so the raw loop
// sets uniforms on a program of its own.
ShaderProgram Compile(const std::string& name)
{
    const std::shared_ptr<Shader> shader = Shader::Find(name);
    return ShaderProgram(name, shader->VertexSource(), shader->FragmentSource());
}

// The same frame as the pipeline draws, by hand: the light and the view set once a program,
// a model matrix a sphere, and the bone matrices uploaded into a float texture each frame.
// Nearest first, as the pipeline orders opaque draws, so that both shade the same fragments.
class RawLoop {
public:
    // Keeps references to the context and the scene, so both must outlive the loop. The context
    // must be current and the scene's meshes complete, as programs and buffers are made here.
    RawLoop(OffscreenContext& context, const Scene& scene)
        : context_(context), scene_(scene), lit_(Compile("Voxel/Lit")), skinned_(Compile("Voxel/LitSkinned")),
          sphere_(*scene.sphere), fighter_(*scene.skinned->SharedMesh())
    {
        glGenTextures(1, &bones_);
        glBindTexture(GL_TEXTURE_2D, bones_);
        // The default minifying filter expects mipmaps, and this texture has one level only;
        // nearest sampling also returns the matrix values unblended.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        const int count = scene.skinned->BoneCount();
        boneTexels_.assign(static_cast<std::size_t>(count) * 16, 0.0f);
        // The null pointer reserves storage without filling it. For 300 bones the width is
        // min(300, 256) * 4 = 1024 texels and the height (300 + 255) / 256 = 2 rows.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, std::min(count, kMatricesPerRow) * 4,
                     (count + kMatricesPerRow - 1) / kMatricesPerRow, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    ~RawLoop() { glDeleteTextures(1, &bones_); }
    RawLoop(const RawLoop&) = delete;
    RawLoop& operator=(const RawLoop&) = delete;

    void DrawFrame()
    {
        // The pipeline draws in the same context between raw rounds, so the state this frame
        // depends on is set again each time.
        context_.BindFramebuffer();
        glViewport(0, 0, kScreen.width, kScreen.height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        // Both the depth mask and the scissor test affect glClear, so they have to be set before
        // it.
        glDepthMask(GL_TRUE);
        glClearColor(scene_.camera->backgroundColor.r, scene_.camera->backgroundColor.g,
                     scene_.camera->backgroundColor.b, scene_.camera->backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Clockwise triangles count as front faces, the opposite of GL's default; with the wrong
        // winding, culling would drop the near sides of the meshes.
        glFrontFace(GL_CW);
        const CameraView view = scene_.camera->View(kScreen);
        // The view matrix stands on the right because it applies first: world to camera, then
        // camera to clip space.
        const Matrix4x4 viewProjection = view.ProjectionMatrix() * view.WorldToCameraMatrix();

        const std::vector<Matrix4x4> matrices = scene_.skinned->SkinMatrices();
        for (std::size_t i = 0; i < matrices.size(); ++i) {
            std::copy_n(matrices[i].values, 16, boneTexels_.begin() + static_cast<std::ptrdiff_t>(i * 16));
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, bones_);
        const int count = static_cast<int>(matrices.size());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, std::min(count, kMatricesPerRow) * 4,
                        (count + kMatricesPerRow - 1) / kMatricesPerRow, GL_RGBA, GL_FLOAT, boneTexels_.data());
        // This makes the program current, so it must come before the SetInt calls for the same
        // program.
        SetFrameUniforms(skinned_, viewProjection, view);
        // A sampler uniform takes the number of a texture unit, not a texture name; 0 matches the
        // GL_TEXTURE0 made active above.
        skinned_.SetInt("u_BoneMatrices", 0);
        skinned_.SetInt("u_BoneCount", count);
        fighter_.Draw();

        SetFrameUniforms(lit_, viewProjection, view);
        for (const Transform* ball : scene_.spheres) {
            // The spheres share one mesh and one program, so the model matrix is all that changes
            // between their draws.
            lit_.SetMatrix4("u_ModelMatrix", std::span<const float, 16>(ball->LocalToWorldMatrix().values));
            sphere_.Draw();
        }
        glBindVertexArray(0);
    }

private:
    // Uniform values belong to a program, so each of the two needs its own full set every frame.
    // The program is left current for the caller's further uniforms and draws.
    void SetFrameUniforms(const ShaderProgram& program, const Matrix4x4& viewProjection, const CameraView& view) const
    {
        const Light& light = *scene_.light;
        const Vector3 direction = light.GetTransform()->Forward();
        const Color ambient = RenderSettings::ambientLight();
        program.Use();
        program.SetMatrix4("u_ViewProjection", std::span<const float, 16>(viewProjection.values));
        program.SetVector3("u_LightDirection", std::array<float, 3>{direction.x, direction.y, direction.z});
        // The intensity is multiplied into the colour here, so the shader receives one vector for
        // both.
        program.SetVector3("u_LightColor", std::array<float, 3>{light.color.r * light.intensity,
                                                                light.color.g * light.intensity,
                                                                light.color.b * light.intensity});
        program.SetVector3("u_AmbientColor", std::array<float, 3>{ambient.r, ambient.g, ambient.b});
        program.SetVector3("u_CameraPosition", std::array<float, 3>{view.position.x, view.position.y, view.position.z});
        program.SetVector3("u_FogParams", std::array<float, 3>{0.0f, 0.0f, 0.0f});
        program.SetVector4("u_ShadowParams", std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f});
    }

    OffscreenContext& context_;
    const Scene& scene_;
    ShaderProgram lit_;
    ShaderProgram skinned_;
    RawMesh sphere_;
    RawMesh fighter_;
    GLuint bones_ = 0;
    std::vector<float> boneTexels_;
};

// Members are built in this order and destroyed in reverse. The context comes first because the GL
// work of the others needs it, and the scene precedes the raw loop, which copies its meshes.
struct Stage {
    OffscreenContext context{kScreen};
    Scene scene;
    RenderPipeline pipeline;
    RawLoop raw{context, scene};
};

// The benchmark functions receive only their State, so they reach the stage through this pointer.
// main owns the object, sets the pointer before the runs and frees the stage after them.
Stage* stage = nullptr;

void PipelineFrame(benchmark::State& state)
{
    for (auto _ : state) {
        stage->pipeline.RenderFrame(stage->context);
        // GL only queues work; waiting for it to finish puts the drawing itself inside the
        // measured time. RawGlFrame waits in the same way, so the two times compare.
        glFinish();
    }
}

void RawGlFrame(benchmark::State& state)
{
    for (auto _ : state) {
        stage->raw.DrawFrame();
        glFinish();
    }
}

// The console report, keeping each benchmark's fastest round, in seconds a frame.
class FrameTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // A run without iterations has no frame time and would divide by zero.
            if (run.iterations > 0) {
                const double frame = run.real_accumulated_time / static_cast<double>(run.iterations);
                // Only the first round inserts a value; later rounds get the stored one back and
                // lower it if they were faster, so 4, 3 and 5 ms leave 3. The bare function name,
                // without the suffixes for iterations and real time, lets all rounds share one
                // entry that main can look up.
                double& fastest = seconds.try_emplace(run.run_name.function_name, frame).first->second;
                fastest = std::min(fastest, frame);
            }
        }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
};

// The share of pixels the two frames disagree on by more than a little, so the comparison
// is known to be of the same picture.
double DifferingShare(const Image& a, const Image& b)
{
    // The loops run over a's size, so b must be at least as large; main passes two images of the
    // same context.
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Image::Pixel p = a.At(x, y);
            const Image::Pixel q = b.At(x, y);
            // Only the three colour channels count; alpha is ignored.
            for (int c = 0; c < 3; ++c) {
                // A channel may differ by 4 and still pass, while 5 counts. The break makes a
                // pixel count once, however many of its channels differ.
                if (std::abs(static_cast<int>(p[static_cast<std::size_t>(c)]) - q[static_cast<std::size_t>(c)]) > 4) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.Width()) * a.Height());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    auto owned = std::make_unique<Stage>();
    stage = owned.get();
    // Both frames are drawn once before the timed rounds, so work done only on a first draw falls
    // outside the measurements.
    const Image drawnByPipeline = stage->pipeline.RenderFrameToImage(stage->context);
    stage->raw.DrawFrame();
    // The pixels must be read before anything else draws into the context, as both renderers use
    // the same framebuffer.
    const Image drawnByHand = stage->context.ReadPixels();
    std::printf("pixels that differ between the two frames: %.3f%%\n", 100.0 * DifferingShare(drawnByPipeline, drawnByHand));

    // Taking turns, so a spell of load from elsewhere on the machine falls on both alike.
    for (int round = 0; round < kRounds; ++round) {
        // Benchmarks run in the order they are registered, so registering the pair once a round
        // makes them alternate.
        for (const auto& [name, frame] : {std::pair{"PipelineFrame", &PipelineFrame}, std::pair{"RawGlFrame", &RawGlFrame}}) {
            // A fixed iteration count stops the library from choosing its own, and wall-clock time
            // includes the wait for GL that processor time can miss.
            benchmark::RegisterBenchmark(name, frame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }
    FrameTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    // The stage's GL objects go while main is still running; the results live on in the reporter.
    // The global pointer dangles from here on, so no frame may be drawn after this.
    owned.reset();
    benchmark::Shutdown();

    // A benchmark left out by a command-line filter has no entry, and the lookup then yields 0.
    const double pipeline = times.seconds["PipelineFrame"];
    const double raw = times.seconds["RawGlFrame"];
    std::printf("pipeline frame: %.3f ms\nraw GL frame: %.3f ms (fastest of %d rounds of %d frames)\n", pipeline * 1e3,
                raw * 1e3, kRounds, kFrames);
    // 4.2 ms against 4.0 ms prints 1.050. Without a raw time the ratio is printed as 0 instead of
    // dividing by zero.
    std::printf("render overhead ratio: %.3f\n", raw > 0.0 ? pipeline / raw : 0.0);
    return 0;
}
