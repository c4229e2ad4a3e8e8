/*
 * Turns a source object's mesh into a grid of voxels and builds a new object from them.
 * VoxelizeMesh drives the run: it sizes the grid, samples the triangles into voxelDict, weighs the
 * cells, then builds either a VoxelGroup or a single mesh of whole voxel faces or merged
 * rectangles. The stages hand results on through m_source, m_grid, voxelDict, m_result and m_opt,
 * so their order is fixed, and a stage that returns false ends the run with null. Positions stay
 * in the source mesh's own space; the result object takes the source's pose.
 */
#include "game/voxel/Cubrit/CubritTool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/Cubrit/CbHelper.h"
#include "game/voxel/Cubrit/VoxelGroup.h"

namespace Cubrit {

namespace {

// The six faces of a cell in the order of CbVoxel's links and flags.
struct Side {
    // 0 is x, 1 is y and 2 is z, as At reads it.
    int axis;
    int sign;
};
// In order +z, +y, -z, -y, -x, +x. The arrays in LinkOf, FaceOf and SlicesOf are indexed by the
// same side number, so a change of order here has to be made in those three as well.
constexpr std::array<Side, 6> kSides{{{2, 1}, {1, 1}, {2, -1}, {1, -1}, {0, -1}, {0, 1}}};
// Counted in cells a side, not pixels. PackSlices doubles its size from 1, so this is reached
// exactly because it is a power of two.
constexpr int kMaxTextureSize = 4096;

std::int32_t& At(CbInt3& cell, int axis)
{
    return axis == 0 ? cell.x : (axis == 1 ? cell.y : cell.z);
}
std::int32_t At(const CbInt3& cell, int axis)
{
    return axis == 0 ? cell.x : (axis == 1 ? cell.y : cell.z);
}

// Works on its own copy of the cell. The result may lie outside the grid, for example at -1;
// CullFaces just fails to find such a cell and treats the face as open.
CbInt3 Neighbor(CbInt3 cell, int side)
{
    At(cell, kSides[side].axis) += kSides[side].sign;
    return cell;
}

// Returns a reference to the pointer itself, so that CullFaces can assign the link through it;
// FaceOf does the same for the flags.
CbVoxel*& LinkOf(CbVoxel& voxel, int side)
{
    CbVoxel** links[] = {&voxel.v_forward, &voxel.v_up, &voxel.v_back, &voxel.v_down, &voxel.v_left, &voxel.v_right};
    return *links[side];
}

bool& FaceOf(CbVoxel& voxel, int side)
{
    bool* faces[] = {&voxel.forward, &voxel.up, &voxel.back, &voxel.down, &voxel.left, &voxel.right};
    return *faces[side];
}

engine::Vector3 NormalOf(int side)
{
    engine::Vector3 normal;
    // Side 3 has axis 1 and sign -1 and gives (0, -1, 0); the other two components rely on a new
    // Vector3 being zero.
    normal[kSides[side].axis] = static_cast<float>(kSides[side].sign);
    return normal;
}

// The side a voxel-mesh triangle belongs to: the dominant axis of its centre.
int SideOfTriangle(const engine::Vector3& centroid)
{
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
        // The strict comparison lets the earlier axis win a tie. A centre of (0.5, 0.17, -0.17)
        // gives axis 0 and sign 1, which is side 5.
        if (std::fabs(centroid[a]) > std::fabs(centroid[axis])) {
            axis = a;
        }
    }
    const int sign = centroid[axis] >= 0.0f ? 1 : -1;
    for (int side = 0; side < 6; ++side) {
        if (kSides[side].axis == axis && kSides[side].sign == sign) {
            return side;
        }
    }
    // Not reached while kSides holds each of the three axes with both signs.
    return 0;
}

// Finds which part of the triangle p lies over, testing corners and edges before the inside. The d
// values are p's offsets from each corner projected on ab and ac; va, vb and vc tell on which side
// of each edge p falls. The later branches rely on the earlier ones having returned.
engine::Vector3 ClosestPointOnTriangle(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b,
                                       const engine::Vector3& c)
{
    using engine::Vector3;
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // With a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and p = (0.5, -1, 0), d1 is 0.5, d3 is
        // -0.5 and vc is -1, so the point is halfway along ab, at (0.5, 0, 0).
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // p projects inside the triangle here, and dividing by the sum turns the three values into
    // weights that add up to 1.
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Barycentric weights of p (on or near the triangle), clamped to the triangle.
std::array<float, 3> Barycentric(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b,
                                 const engine::Vector3& c)
{
    using engine::Vector3;
    const Vector3 v0 = b - a;
    const Vector3 v1 = c - a;
    const Vector3 v2 = p - a;
    const float d00 = Vector3::Dot(v0, v0);
    const float d01 = Vector3::Dot(v0, v1);
    const float d11 = Vector3::Dot(v1, v1);
    const float d20 = Vector3::Dot(v2, v0);
    const float d21 = Vector3::Dot(v2, v1);
    const float denominator = d00 * d11 - d01 * d01;
    // The denominator is the squared length of the edges' cross product. It nears zero for a
    // triangle with almost no area, and the whole weight then goes to a rather than dividing by
    // it.
    if (std::fabs(denominator) < 1e-12f) {
        return {1.0f, 0.0f, 0.0f};
    }
    const float v = std::clamp((d11 * d20 - d01 * d21) / denominator, 0.0f, 1.0f);
    // Capping w at 1 - v keeps the first weight from going negative, and the three still add up to
    // 1. For p = (0.25, 0.5, 0) in the triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) they are 0.25,
    // 0.25 and 0.5.
    const float w = std::clamp((d00 * d21 - d01 * d20) / denominator, 0.0f, 1.0f - v);
    return {1.0f - v - w, v, w};
}

// The property that holds a material's picture, or null.
const char* MainTextureProperty(const engine::Material& material)
{
    // The first property with a texture wins, so _MainTex goes before _BaseColorMap when a
    // material has both.
    for (const char* property : {"_MainTex", "_BaseColorMap"}) {
        if (material.GetTexture(property) != nullptr) {
            return property;
        }
    }
    return nullptr;
}

engine::Vector3 Abs(const engine::Vector3& v)
{
    return engine::Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

} // namespace

// Applies the flag to one run and then sets it to true, whatever it was before. With false the
// stages still run, but no object is made and the return is null.
engine::GameObject* CubritTool::VoxelizeMesh(bool instantiate)
{
    instantiateResult = instantiate;
    engine::GameObject* result = VoxelizeMesh();
    instantiateResult = true;
    return result;
}

engine::GameObject* CubritTool::VoxelizeMesh()
{
    if (!sourceGameObject.IsAlive()) {
        return nullptr;
    }
    // Drops what an earlier run left, since the stages add to these members rather than replace
    // them.
    Clear();
    engine::GameObject* result = nullptr;
    if (Initialization() && AnalyzeMesh() && ProcessVoxelData()) {
        result = generationType == GenerationType::SeparateVoxels ? RunSeparateVoxels() : RunSingleMesh();
    }
    // Lets go of the source and the working data on success and failure alike. It also resets
    // resultObject_, which is why the object is held in a local until the return.
    Clear();
    return result;
}

// Keeps the filled cells apart from voxelDict, because GenerateVoxels writes surface and centre
// voxels to separate lists of the group.
engine::GameObject* CubritTool::RunSeparateVoxels()
{
    std::vector<CbInt3> centerVoxels;
    VoxelDictionary centerVoxelsGrid;
    if (!FillCenterSpace(centerVoxels, centerVoxelsGrid) || !GenerateVoxels(centerVoxels, centerVoxelsGrid)) {
        return nullptr;
    }
    return resultObject_.Get();
}

engine::GameObject* CubritTool::RunSingleMesh()
{
    std::vector<CbInt3> centerVoxels;
    VoxelDictionary centerVoxelsGrid;
    if (!FillCenterSpace(centerVoxels, centerVoxelsGrid)) {
        return nullptr;
    }
    // Filled cells hide the faces that look into the inside.
    voxelDict.merge(centerVoxelsGrid);
    // Has to follow the merge: links and flags set earlier would miss the filled cells.
    if (!CullFaces()) {
        return nullptr;
    }
    // The new CbResult gets one triangle list per source sub-mesh, and at least one. The voxel
    // mesh that Initialization found is carried across because the assignment drops it.
    std::shared_ptr<engine::Mesh> cube = m_result.voxelMesh;
    m_result = CbResult(std::max(1, m_source.mesh->SubMeshCount()));
    m_result.voxelMesh = cube;
    m_result.grid = m_grid;
    // Merged rectangles always span whole cells and cannot show a scaled or turned voxel, so
    // modifyVoxel forces the plain path.
    const bool generated =
        optimization && !modifyVoxel ? GenerateOptimizedMesh() : GeneratePlainMesh();
    if (!generated || !GenerateResult()) {
        return nullptr;
    }
    return resultObject_.Get();
}

// The slices come first, since the other steps read them. Vertices and UVs are then added in the
// same walk over sides and slices, which keeps the two lists aligned; the materials need the cell
// UVs gathered in between.
bool CubritTool::GenerateOptimizedMesh()
{
    m_opt = CbOptimization();
    m_opt.result = &m_result;
    m_opt.grid = m_grid;
    m_opt.voxelMesh = m_result.voxelMesh;
    return DoOptimization() && GenerateMeshVerticesOpt() && GenerateMeshUVsOpt() && GenerateMeshMaterialsOpt();
}

// GenerateMeshVertices records the voxel and the voxel-mesh vertex behind each output vertex; the
// UV and bone weight steps walk those records, so they have to follow it. Bone weights are made on
// this path only.
bool CubritTool::GeneratePlainMesh()
{
    m_result.voxelizedMaterials = m_source.materials;
    return GenerateMeshVertices() && GenerateMeshUVs() && GenerateMeshBoneWeights();
}

void CubritTool::Clear()
{
    m_source = CbSource();
    m_grid = CbGrid();
    m_result = CbResult();
    m_opt = CbOptimization();
    // LinkOf's pointers and vertexVoxels_ point into this dictionary, so they are of no use once
    // it is emptied.
    voxelDict.clear();
    resultObject_ = nullptr;
    vertexVoxels_.clear();
    vertexCubeIndices_.clear();
}

// Asked at the start of the stages. It never cancels; a true would make the asking stage return
// false and so end the run without a result.
bool CubritTool::CancelProgress(const std::string& /*msg*/, float /*value*/)
{
    return false;
}

// Resolves mesh, materials and voxel mesh, then sizes the grid. When it succeeds, the mesh has
// vertices, the material list is not empty and the cell size is above zero on each axis; later
// stages index and divide on the strength of that.
bool CubritTool::Initialization()
{
    if (CancelProgress("Initializing... ", 0.0f)) {
        return false;
    }
    engine::GameObject* source = sourceGameObject.Get();
    m_source.transform = source->GetTransform();
    // A skinned renderer takes precedence; the filter and the plain renderer are looked up only
    // without one.
    if (engine::SkinnedMeshRenderer* skinned = source->GetComponent<engine::SkinnedMeshRenderer>()) {
        m_source.skinnedMeshRenderer = skinned;
        m_source.mesh = skinned->SharedMesh();
        m_source.materials = skinned->SharedMaterials();
    } else {
        m_source.meshFilter = source->GetComponent<engine::MeshFilter>();
        m_source.meshRenderer = source->GetComponent<engine::MeshRenderer>();
        if (const engine::MeshFilter* filter = m_source.meshFilter.Get()) {
            m_source.mesh = filter->SharedMesh();
        }
        if (const engine::MeshRenderer* renderer = m_source.meshRenderer.Get()) {
            m_source.materials = renderer->SharedMaterials();
        }
    }
    if (m_source.mesh == nullptr || m_source.mesh->VertexCount() == 0) {
        Utilities::LoggerProxy::LogError("[CubritTool.Initialization] " + source->Name() + ": no mesh to voxelize");
        return false;
    }
    // Later lookups use size() - 1 as the last index, which would wrap round on an empty list.
    if (m_source.materials.empty()) {
        m_source.materials.push_back(CbHelper::GetDefaultVoxelMaterial());
    }
    m_result.voxelMesh = voxelMesh != nullptr ? voxelMesh : CbHelper::GetDefaultVoxelMesh();
    if (m_result.voxelMesh == nullptr) {
        Utilities::LoggerProxy::LogError(std::string("[CubritTool.Initialization] no voxel mesh and no resource ") +
                                         CbHelper::DEFAULT_VOXEL_MESH_PATH);
        return false;
    }
    // The scale makes cells cubic in the world rather than in the mesh. Abs keeps a mirrored
    // source, with a negative scale, from producing negative cell sizes.
    SizeGrid(ignoreScaling ? engine::Vector3::one : Abs(m_source.transform->LossyScale()));
    // Written as a negated test so that a NaN size is turned away too.
    if (!(m_grid.unitSize.x > 0.0f && m_grid.unitSize.y > 0.0f && m_grid.unitSize.z > 0.0f)) {
        Utilities::LoggerProxy::LogError("[CubritTool.Initialization] " + source->Name() +
                                         ": the mesh has no extent to voxelize");
        return false;
    }
    return true;
}

// Picks one edge length in scaled space and divides it by the scale on each axis. A mesh of 2 x 1
// x 0.5 at scale 1 and level 10 gets cells of 0.2 and counts of 10, 5 and 3.
void CubritTool::SizeGrid(const engine::Vector3& scale)
{
    engine::Vector3 min = engine::Vector3::positiveInfinity;
    engine::Vector3 max = engine::Vector3::negativeInfinity;
    for (const engine::Vector3& vertex : m_source.mesh->Vertices()) {
        min = engine::Vector3::Min(min, vertex);
        max = engine::Vector3::Max(max, vertex);
    }
    const engine::Vector3 size = max - min;
    const engine::Vector3 worldSize = engine::Vector3::Scale(size, scale);
    const float longest = CbHelper::GetMax(worldSize.x, worldSize.y, worldSize.z);
    // The smallest cell an absolute size may ask for; anything finer would need more than
    // MAX_SUBDIVISION cells along the longest axis.
    const float finest = longest / static_cast<float>(MAX_SUBDIVISION);
    const float unit = voxelSizeType == VoxelSizeType::Subdivision
                           ? longest / static_cast<float>(std::clamp(subdivisionLevel, 1, MAX_SUBDIVISION))
                           : std::max(absoluteVoxelSize, finest);
    const engine::Vector3 center = (min + max) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // A zero scale leaves a cell size of 0, which Initialization then rejects.
        const float cell = scale[axis] > 0.0f ? unit / scale[axis] : 0.0f;
        // The small subtraction stops a rounding error from adding a layer: 5.00001 cells stay 5
        // instead of becoming 6.
        const float cells = cell > 0.0f ? std::ceil(size[axis] / cell - 1e-4f) : 1.0f;
        // The lower bound gives a mesh that is flat on this axis one layer of cells.
        const int count = std::clamp(static_cast<int>(cells), 1, MAX_SUBDIVISION);
        m_grid.unitSize[axis] = cell;
        At(m_grid.unitCount, axis) = count;
        // Centres the grid on the mesh, sharing the slack evenly between both ends. In the example
        // above, 3 cells of 0.2 cover 0.6 for a depth of 0.5, which leaves 0.05 on each side.
        m_grid.origin[axis] = center[axis] - static_cast<float>(count) * cell * 0.5f;
    }
    m_grid.unitVoxelRatio = modifyVoxel ? engine::Vector3::Scale(m_grid.unitSize, voxelScale) : m_grid.unitSize;
    m_grid.voxelRotation = modifyVoxel ? engine::Quaternion::Euler(voxelRotation) : engine::Quaternion::identity;
}

// Samples the triangles of each sub-mesh at a spacing taken from the smallest cell side, so
// stretched cells are not skipped on their short axis. A precision value of 2 gives 1 << 2 = 4
// samples per cell side.
bool CubritTool::AnalyzeMesh()
{
    if (CancelProgress("Analyzing mesh... ", 0.0f)) {
        return false;
    }
    const float samplesPerCell = static_cast<float>(1 << static_cast<int>(precision));
    const float step =
        std::min({m_grid.unitSize.x, m_grid.unitSize.y, m_grid.unitSize.z}) / samplesPerCell;
    for (int subMesh = 0; subMesh < m_source.mesh->SubMeshCount(); ++subMesh) {
        const int indices = static_cast<int>(m_source.mesh->GetTriangles(subMesh).size());
        // A trailing group of fewer than three indices is ignored.
        for (int index = 0; index + 2 < indices; index += 3) {
            CheckTriangle(index, subMesh, step);
        }
    }
    return true;
}

// Lays a triangular lattice of points over one triangle and passes those that survive the alpha
// test to CheckPoint. index is the triangle's first position in the sub-mesh's index list, not a
// triangle number.
void CubritTool::CheckTriangle(int index, int subMesh, float triangleStep)
{
    const engine::Mesh& mesh = *m_source.mesh;
    const std::vector<std::int32_t>& triangles = mesh.GetTriangles(subMesh);
    const std::vector<engine::Vector3>& vertices = mesh.Vertices();
    const engine::Vector3& a = vertices[triangles[index]];
    const engine::Vector3& b = vertices[triangles[index + 1]];
    const engine::Vector3& c = vertices[triangles[index + 2]];
    const engine::Vector3 normal = engine::Vector3::Cross(b - a, c - a).Normalized();
    const float longestEdge = CbHelper::GetMax((b - a).Magnitude(), (c - b).Magnitude(), (a - c).Magnitude());
    // Dividing the longest edge keeps the spacing along the other two within the step as well. An
    // edge of 1 with a step of 0.25 gives 4 steps, and i + j <= 4 then yields 15 points, corners
    // and edges included.
    const int steps = std::max(1, static_cast<int>(std::ceil(longestEdge / triangleStep)));
    // Stays null without alphaCutout or without a texture, and then no sample is dropped.
    const std::shared_ptr<engine::Texture> texture = alphaCutout ? SourceTexture(subMesh) : nullptr;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; i + j <= steps; ++j) {
            const float wb = static_cast<float>(i) / static_cast<float>(steps);
            const float wc = static_cast<float>(j) / static_cast<float>(steps);
            const engine::Vector3 p = a * (1.0f - wb - wc) + b * wb + c * wc;
            if (texture != nullptr) {
                const engine::Vector2 uv = TriangleUv(subMesh, index, p);
                const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture->Width())), 0,
                                         texture->Width() - 1);
                const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(texture->Height())), 0,
                                         texture->Height() - 1);
                // Transparent samples create no voxel, so cells covered only by cut-out areas stay
                // empty.
                if (texture->GetPixel(x, y).a < CutoffValue) {
                    continue;
                }
            }
            CheckPoint(p, SAMPLE_THRESHOLD, index, subMesh, normal);
        }
    }
}

// Files one surface sample under its cell, creating the cell on first contact. The cell counts its
// samples for ProcessVoxelData and remembers the one nearest its centre, whose triangle later
// supplies the UV and the sub-mesh.
void CubritTool::CheckPoint(const engine::Vector3& p, float ratio, int index, int subMesh,
                            const engine::Vector3& normal)
{
    // A surface lying exactly between two cells could fall to either. Stepping against the normal
    // by a share of the cell size settles it for the cell behind the surface; the direction
    // depends on the triangle's winding.
    const engine::Vector3 inward = p - engine::Vector3::Scale(normal, m_grid.unitSize * ratio);
    CbInt3 cell;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = (inward[axis] - m_grid.origin[axis]) / m_grid.unitSize[axis];
        // Samples on or past the grid's edge are pulled in: with 10 cells, an offset of exactly 10
        // becomes index 9.
        At(cell, axis) = std::clamp(static_cast<int>(std::floor(offset)), 0, At(m_grid.unitCount, axis) - 1);
    }
    const auto [found, added] = voxelDict.try_emplace(cell);
    CbVoxel& voxel = found->second;
    if (added) {
        voxel.centerPos = m_grid.CenterOf(cell);
    }
    ++voxel.sampleCount;
    // A new cell has no vertPos to compare with yet, so its first sample is taken unconditionally.
    // The unshifted p is stored, as it is the point that lies on the triangle.
    if (added || (p - voxel.centerPos).SqrMagnitude() < (voxel.vertPos - voxel.centerPos).SqrMagnitude()) {
        voxel.vertPos = p;
        voxel.index = index;
        voxel.subMesh = subMesh;
    }
}

// Rates each cell by its samples against the fullest cell and, with approximation on, drops the
// thinly hit ones. A cell with 10 samples where the fullest has 40 gets a ratio of 0.25.
bool CubritTool::ProcessVoxelData()
{
    if (CancelProgress("Processing voxels... ", 0.0f)) {
        return false;
    }
    int mostSamples = 1;
    for (const auto& [cell, voxel] : voxelDict) {
        mostSamples = std::max(mostSamples, voxel.sampleCount);
    }
    for (auto& [cell, voxel] : voxelDict) {
        voxel.ratio = static_cast<float>(voxel.sampleCount) / static_cast<float>(mostSamples);
    }
    // Erasing is fine at this point because no links or vertex records point into the dictionary
    // until CullFaces and GenerateMeshVertices.
    if (approximation) {
        std::erase_if(voxelDict, [](const auto& entry) { return entry.second.ratio < 1.0f - APPROXIMATION_THRESHOLD; });
    }
    if (voxelDict.empty()) {
        Utilities::LoggerProxy::LogError("[CubritTool.ProcessVoxelData] " + sourceGameObject->Name() + ": no voxels");
        return false;
    }
    return true;
}

// Finds the empty cells enclosed by the surface along one axis and returns them both as a list and
// as a dictionary. They keep index -1, by which SourceUvAt knows them, and sub-mesh 0. voxelDict
// is only read here.
bool CubritTool::FillCenterSpace(std::vector<CbInt3>& centerVoxels, VoxelDictionary& centerVoxelsGrid)
{
    if (fillCenter == FillCenterMethod::None) {
        return true;
    }
    if (CancelProgress("Filling center space... ", 0.0f)) {
        return false;
    }
    // Along each scan line the cells between the first and second run of surface cells are
    // inside, those between the second and third outside, and so on.
    const int axis = static_cast<int>(fillCenter) - 1;
    // The scan axis is the enum value less one, so value 1 scans along x, 2 along y and 3 along z.
    // The other two axes follow in cyclic order.
    const int axisU = (axis + 1) % 3;
    const int axisV = (axis + 2) % 3;
    for (int u = 0; u < At(m_grid.unitCount, axisU); ++u) {
        for (int v = 0; v < At(m_grid.unitCount, axisV); ++v) {
            CbInt3 cell;
            At(cell, axisU) = u;
            At(cell, axisV) = v;
            std::vector<std::pair<int, int>> runs;
            for (int t = 0; t < At(m_grid.unitCount, axis); ++t) {
                At(cell, axis) = t;
                if (!voxelDict.contains(cell)) {
                    continue;
                }
                // A cell right after the last run extends it, so a wall several cells thick counts
                // as one crossing.
                if (!runs.empty() && runs.back().second == t - 1) {
                    runs.back().second = t;
                } else {
                    runs.emplace_back(t, t);
                }
            }
            // With surface cells at 0, 1, 5, 8 and 9 the runs are 0-1, 5-5 and 8-9. Cells 2 to 4
            // are filled, 6 and 7 stay empty, and the third run has no partner. A line with a
            // single run fills nothing.
            for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
                for (int t = runs[k].second + 1; t < runs[k + 1].first; ++t) {
                    At(cell, axis) = t;
                    CbVoxel& voxel = centerVoxelsGrid[cell];
                    voxel.centerPos = m_grid.CenterOf(cell);
                    centerVoxels.push_back(cell);
                }
            }
        }
    }
    return true;
}

// Hands the voxels to a VoxelGroup on a new object instead of building a mesh here.
bool CubritTool::GenerateVoxels(std::vector<CbInt3>& centerVoxels, VoxelDictionary& centerVoxelsGrid)
{
    if (CancelProgress("Generating voxels... ", 0.0f)) {
        return false;
    }
    // Succeeds without an object, so RunSeparateVoxels returns null in this case.
    if (!instantiateResult) {
        return true;
    }
    engine::GameObject* object = CreateResultObject(sourceGameObject->Name() + " Voxels");
    auto* group = object->AddComponent<VoxelGroup>();
    group->voxelMesh = m_result.voxelMesh;
    group->voxelMaterials = m_source.materials;
    group->centerMaterial = centerMaterial;
    group->uvType = uvConversion;
    group->voxelScale = modifyVoxel ? voxelScale : engine::Vector3::one;
    group->voxelRotation = modifyVoxel ? voxelRotation : engine::Vector3::zero;
    group->ratio = m_grid.unitSize;
    group->sourceMeshRenderer = m_source.meshRenderer;
    group->sourceSkinnedMeshRenderer = m_source.skinnedMeshRenderer;
    // The five lists are parallel: one index describes the same voxel in each of them.
    for (const auto& [cell, voxel] : voxelDict) {
        group->voxelPosition.push_back(voxel.centerPos);
        group->uvs.push_back(SourceUvAt(voxel));
        group->submesh.push_back(voxel.subMesh);
        group->gridIndices.push_back(cell);
        group->triangleIndices.push_back(voxel.index);
    }
    for (const CbInt3& cell : centerVoxels) {
        group->centerVoxelPosition.push_back(centerVoxelsGrid[cell].centerPos);
        group->centerVoxelGridIndices.push_back(cell);
    }
    // Called last, when settings and lists are complete.
    group->RebuildVoxels();
    resultObject_ = object;
    return true;
}

// Links each voxel to its six neighbours and shows a face only where there is none. The links are
// raw pointers into voxelDict, so no cell may be erased from here until Clear.
bool CubritTool::CullFaces()
{
    if (CancelProgress("Culling faces... ", 0.0f)) {
        return false;
    }
    for (auto& [cell, voxel] : voxelDict) {
        for (int side = 0; side < 6; ++side) {
            const auto neighbor = voxelDict.find(Neighbor(cell, side));
            LinkOf(voxel, side) = neighbor != voxelDict.end() ? &neighbor->second : nullptr;
            FaceOf(voxel, side) = neighbor == voxelDict.end();
        }
    }
    return true;
}

// Copies the voxel mesh into the result once per voxel, leaving out the triangles of hidden faces.
// A voxel enclosed on all six sides adds nothing.
bool CubritTool::GenerateMeshVertices()
{
    if (CancelProgress("Generating mesh... ", 0.0f)) {
        return false;
    }
    // The voxel mesh spans one unit around its origin; its triangles go to the side they face.
    const engine::Mesh& cube = *m_result.voxelMesh;
    const std::vector<engine::Vector3>& cubeVertices = cube.Vertices();
    const std::vector<std::int32_t> cubeTriangles = cube.Triangles();
    std::vector<int> sideOfTriangle;
    for (std::size_t t = 0; t + 2 < cubeTriangles.size(); t += 3) {
        const engine::Vector3 centroid =
            (cubeVertices[cubeTriangles[t]] + cubeVertices[cubeTriangles[t + 1]] + cubeVertices[cubeTriangles[t + 2]]) /
            3.0f;
        // Measured from the bounds' centre, so a voxel mesh whose pivot is off centre still has
        // its triangles sorted to the right sides.
        sideOfTriangle.push_back(SideOfTriangle(centroid - cube.GetBounds().center));
    }
    const int subMeshCount = static_cast<int>(m_result.triangles.size());
    for (auto& [cell, voxel] : voxelDict) {
        std::vector<std::int32_t>& triangles = m_result.triangles[std::clamp(voxel.subMesh, 0, subMeshCount - 1)];
        for (int side = 0; side < 6; ++side) {
            if (!FaceOf(voxel, side)) {
                continue;
            }
            // Maps voxel-mesh vertices to result vertices for this one face. Two triangles that
            // share an edge and its vertices add 4 vertices instead of 6, while separate faces
            // share none.
            std::unordered_map<int, int> added;
            for (std::size_t t = 0; t < sideOfTriangle.size(); ++t) {
                if (sideOfTriangle[t] != side) {
                    continue;
                }
                for (std::size_t corner = 0; corner < 3; ++corner) {
                    const int cubeIndex = cubeTriangles[t * 3 + corner];
                    // The current list size is the index the new vertex will get, so it has to be
                    // read before the push below.
                    const auto [slot, isNew] = added.try_emplace(cubeIndex, static_cast<int>(m_result.vertices.size()));
                    if (isNew) {
                        m_result.vertices.push_back(
                            voxel.centerPos +
                            m_grid.voxelRotation * engine::Vector3::Scale(cubeVertices[cubeIndex], m_grid.unitVoxelRatio));
                        // Without normals in the voxel mesh the side's own direction stands in.
                        m_result.normals.push_back(cube.Normals().empty() ? m_grid.voxelRotation * NormalOf(side)
                                                                          : m_grid.voxelRotation * cube.Normals()[cubeIndex]);
                        // These two records grow in step with the vertex list; GenerateMeshUVs and
                        // GenerateMeshBoneWeights depend on that.
                        vertexVoxels_.push_back(&voxel);
                        vertexCubeIndices_.push_back(cubeIndex);
                        ++voxel.verticeCount;
                    }
                    triangles.push_back(slot->second);
                }
            }
        }
    }
    return true;
}

// Adds one UV per recorded vertex, in vertex order. SourceMesh gives all vertices of a voxel the
// same source UV, VoxelMesh takes the voxel mesh's own, and otherwise, or when that mesh has no
// UVs, a default UV keeps the list the right length.
bool CubritTool::GenerateMeshUVs()
{
    if (CancelProgress("Generating UVs... ", 0.0f)) {
        return false;
    }
    const std::vector<engine::Vector2>& cubeUvs = m_result.voxelMesh->Uv();
    std::unordered_map<const CbVoxel*, engine::Vector2> sourceUvs;
    m_result.uv.clear();
    for (std::size_t k = 0; k < vertexVoxels_.size(); ++k) {
        engine::Vector2 uv;
        if (uvConversion == UVConversion::SourceMesh) {
            // Cached per voxel, as SourceUvAt searches the whole source mesh for a filled cell.
            const auto [found, added] = sourceUvs.try_emplace(vertexVoxels_[k]);
            if (added) {
                found->second = SourceUvAt(*vertexVoxels_[k]);
            }
            uv = found->second;
        } else if (uvConversion == UVConversion::VoxelMesh && !cubeUvs.empty()) {
            uv = cubeUvs[vertexCubeIndices_[k]];
        }
        m_result.uv.push_back(uv);
    }
    return true;
}

// Gives every vertex of a voxel the weights of the source vertex nearest the voxel's centre, so a
// voxel moves as one piece instead of bending. Leaving the list empty makes GenerateResult build
// an unskinned object.
bool CubritTool::GenerateMeshBoneWeights()
{
    if (CancelProgress("Generating BoneWeights...", 0.0f)) {
        return false;
    }
    const engine::Mesh& source = *m_source.mesh;
    if (!boneWeightConversion || source.BoneWeights().empty()) {
        return true;
    }
    std::unordered_map<const CbVoxel*, engine::BoneWeight> weights;
    for (const CbVoxel* voxel : vertexVoxels_) {
        // The search runs over all source vertices, so it is done once per voxel and not once per
        // vertex.
        const auto [found, added] = weights.try_emplace(voxel);
        if (added) {
            std::size_t nearest = 0;
            float best = std::numeric_limits<float>::infinity();
            for (std::size_t v = 0; v < source.Vertices().size(); ++v) {
                const float distance = (source.Vertices()[v] - voxel->centerPos).SqrMagnitude();
                if (distance < best) {
                    best = distance;
                    nearest = v;
                }
            }
            found->second = source.BoneWeights()[nearest];
        }
        m_result.boneWeights.push_back(found->second);
    }
    return true;
}

// Follows the side order of kSides, which differs from the order in which CbOptimization declares
// its lists.
std::vector<CbSlice>& CubritTool::SlicesOf(int side)
{
    std::vector<CbSlice>* slices[] = {&m_opt.sliceForward, &m_opt.sliceUp,   &m_opt.sliceBack,
                                      &m_opt.sliceDown,    &m_opt.sliceLeft, &m_opt.sliceRight};
    return *slices[side];
}

// Covers the visible faces of each side with rectangles. Faces are merged only within one layer
// and one sub-mesh, since a slice is a flat quad with a single material. Each open face starts a
// rectangle that grows along u first and then row by row along v.
bool CubritTool::DoOptimization()
{
    if (CancelProgress("Optimizing result... ", 0.0f)) {
        return false;
    }
    for (int side = 0; side < 6; ++side) {
        const int axis = kSides[side].axis;
        // The cyclic order makes u cross v point along the positive face axis, which the winding
        // in GenerateMeshVerticesOpt builds on.
        const int axisU = (axis + 1) % 3;
        const int axisV = (axis + 2) % 3;
        const int countU = At(m_grid.unitCount, axisU);
        const int countV = At(m_grid.unitCount, axisV);
        // The faces of each layer and sub-mesh, merged greedily into rectangles.
        std::map<std::pair<int, int>, std::vector<char>> layers;
        for (auto& [cell, voxel] : voxelDict) {
            if (!FaceOf(voxel, side)) {
                continue;
            }
            std::vector<char>& faces = layers[{At(cell, axis), voxel.subMesh}];
            // Allocates the layer on its first face; later calls leave the size as it is. In the
            // grid 0 means no face, 1 an open face and 2 one already in a slice.
            faces.resize(static_cast<std::size_t>(countU) * static_cast<std::size_t>(countV), 0);
            faces[static_cast<std::size_t>(At(cell, axisV)) * countU + At(cell, axisU)] = 1;
        }
        for (auto& [key, faces] : layers) {
            const auto open = [&](int u, int v) { return faces[static_cast<std::size_t>(v) * countU + u] == 1; };
            for (int v0 = 0; v0 < countV; ++v0) {
                for (int u0 = 0; u0 < countU; ++u0) {
                    if (!open(u0, v0)) {
                        continue;
                    }
                    int width = 1;
                    while (u0 + width < countU && open(u0 + width, v0)) {
                        ++width;
                    }
                    int height = 1;
                    // A row joins only if it is open over the full width. With three open faces in
                    // row 0 and the first two open in row 1, the result is a 3 x 1 slice and then
                    // a 2 x 1 slice.
                    while (v0 + height < countV) {
                        bool rowOpen = true;
                        for (int u = u0; u < u0 + width && rowOpen; ++u) {
                            rowOpen = open(u, v0 + height);
                        }
                        if (!rowOpen) {
                            break;
                        }
                        ++height;
                    }
                    for (int v = v0; v < v0 + height; ++v) {
                        for (int u = u0; u < u0 + width; ++u) {
                            // Marks the faces as taken, so that no later rectangle covers them
                            // again.
                            faces[static_cast<std::size_t>(v) * countU + u] = 2;
                        }
                    }
                    CbSlice slice;
                    slice.subMesh = key.second;
                    slice.size = CbInt2(width, height);
                    // A face towards the positive axis lies on the far side of its cell: for layer
                    // 4 the plane is 5 cells from the origin, against 4 for the opposite face.
                    const float plane = m_grid.origin[axis] +
                                        static_cast<float>(key.first + (kSides[side].sign > 0 ? 1 : 0)) *
                                            m_grid.unitSize[axis];
                    for (int corner = 0; corner < 4; ++corner) {
                        engine::Vector3 position;
                        position[axis] = plane;
                        // corner % 2 steps along u and corner / 2 along v, which gives the corner
                        // order that the triangle and UV steps rely on.
                        position[axisU] = m_grid.origin[axisU] +
                                          static_cast<float>(u0 + (corner % 2) * width) * m_grid.unitSize[axisU];
                        position[axisV] = m_grid.origin[axisV] +
                                          static_cast<float>(v0 + (corner / 2) * height) * m_grid.unitSize[axisV];
                        slice.vertices[corner] = position;
                    }
                    SlicesOf(side).push_back(slice);
                }
            }
        }
    }
    return true;
}

// Writes four vertices and two triangles per slice. Slices share no vertices, because each corner
// needs its own normal and UV.
bool CubritTool::GenerateMeshVerticesOpt()
{
    if (CancelProgress("Rebuilding voxels... ", 0.0f)) {
        return false;
    }
    const int subMeshCount = static_cast<int>(m_result.triangles.size());
    for (int side = 0; side < 6; ++side) {
        // Clockwise seen from outside.
        static constexpr std::array<int, 6> kOutward{3, 2, 1, 2, 0, 1};
        // The same two triangles with their winding reversed, for sides that face the negative
        // axis. For corners 3, 2, 1 the edge cross product is u cross v, the positive axis; 3, 1,
        // 2 turns it round.
        static constexpr std::array<int, 6> kInward{3, 1, 2, 2, 1, 0};
        const std::array<int, 6>& order = kSides[side].sign > 0 ? kOutward : kInward;
        for (const CbSlice& slice : SlicesOf(side)) {
            const int first = static_cast<int>(m_result.vertices.size());
            for (const engine::Vector3& corner : slice.vertices) {
                m_result.vertices.push_back(corner);
                m_result.normals.push_back(NormalOf(side));
            }
            std::vector<std::int32_t>& triangles = m_result.triangles[std::clamp(slice.subMesh, 0, subMeshCount - 1)];
            for (const int corner : order) {
                triangles.push_back(first + corner);
            }
        }
    }
    return true;
}

// Places the slices of each sub-mesh in a texture of cells, notes for each cell which source UV
// colours it, and gives the slice corners matching UVs. One quad can so keep a separate colour for
// each voxel face it covers.
bool CubritTool::GenerateMeshUVsOpt()
{
    if (CancelProgress("Computing UVs... ", 0.0f)) {
        return false;
    }
    const int subMeshCount = static_cast<int>(m_result.triangles.size());
    m_opt.tInfo.assign(static_cast<std::size_t>(subMeshCount), CbTextureInfo());
    for (int subMesh = 0; subMesh < subMeshCount; ++subMesh) {
        if (!PackSlices(subMesh)) {
            Utilities::LoggerProxy::LogError("[CubritTool.GenerateMeshUVsOpt] " + sourceGameObject->Name() +
                                             ": the merged faces do not fit a texture of " +
                                             std::to_string(kMaxTextureSize) + " cells");
            return false;
        }
    }
    m_result.uv.clear();
    for (int side = 0; side < 6; ++side) {
        for (const CbSlice& slice : SlicesOf(side)) {
            CbTextureInfo& info = m_opt.tInfo[static_cast<std::size_t>(std::clamp(slice.subMesh, 0, subMeshCount - 1))];
            for (int j = 0; j < slice.size.y; ++j) {
                for (int i = 0; i < slice.size.x; ++i) {
                    // slice.uvCoord was set by the packing above, so i and j here step through the
                    // slice's own block of texture cells.
                    info.uvData[CbInt2(slice.uvCoord.x + i, slice.uvCoord.y + j)] = SourceUvAt(CellOf(slice, side, i, j));
                }
            }
            const float size = static_cast<float>(info.textureSize);
            for (int corner = 0; corner < 4; ++corner) {
                // Turns cells into texture shares: a 3 x 1 slice at cell (4, 2) in a texture of 8
                // runs from 0.5 to 0.875 in u and from 0.25 to 0.375 in v.
                m_result.uv.emplace_back(
                    static_cast<float>(slice.uvCoord.x + (corner % 2) * slice.size.x) / size,
                    static_cast<float>(slice.uvCoord.y + (corner / 2) * slice.size.y) / size);
            }
        }
    }
    return true;
}

// Tries the powers of two until the slices fit. Each try places the slices from scratch, so
// positions from a failed one are overwritten. A sub-mesh without slices fits at size 1, which
// keeps textureSize above zero.
bool CubritTool::PackSlices(int subMesh)
{
    for (int size = 1; size <= kMaxTextureSize; size *= 2) {
        if (TryPackSlices(subMesh, size)) {
            m_opt.tInfo[static_cast<std::size_t>(subMesh)].textureSize = size;
            return true;
        }
    }
    return false;
}

// With size 4, slices of 3 x 1, 2 x 2 and 1 x 1 land at (0, 0), (0, 1) and (2, 1). Size 2 fails on
// the first, as it is 3 wide.
bool CubritTool::TryPackSlices(int subMesh, int size)
{
    // Shelves: left to right, a new row above the tallest slice of the last one.
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (int side = 0; side < 6; ++side) {
        for (CbSlice& slice : SlicesOf(side)) {
            if (slice.subMesh != subMesh) {
                continue;
            }
            if (x + slice.size.x > size) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            // Checked after the row change, so a slice fails only if it is wider than the texture
            // or its row runs over the top.
            if (slice.size.x > size || y + slice.size.y > size) {
                return false;
            }
            slice.uvCoord = CbInt2(x, y);
            x += slice.size.x;
            rowHeight = std::max(rowHeight, slice.size.y);
        }
    }
    return true;
}

// Recovers the grid cell under face (i, j) of a slice from the position of the slice's first
// corner, because slices keep no cell of their own.
const CbVoxel& CubritTool::CellOf(const CbSlice& slice, int side, int i, int j) const
{
    const int axis = kSides[side].axis;
    const int axisU = (axis + 1) % 3;
    const int axisV = (axis + 2) % 3;
    const auto index = [&](int a) {
        // Rounds to the nearest cell, as the stored corner went through float arithmetic and may
        // sit just below a whole number.
        return static_cast<int>(std::lround((slice.vertices[0][a] - m_grid.origin[a]) / m_grid.unitSize[a]));
    };
    CbInt3 cell;
    // Undoes the extra cell DoOptimization adds on positive sides: a plane at 5 belongs to layer
    // 4.
    At(cell, axis) = index(axis) - (kSides[side].sign > 0 ? 1 : 0);
    At(cell, axisU) = index(axisU) + i;
    At(cell, axisV) = index(axisV) + j;
    // DoOptimization merges only faces of cells in voxelDict, so the cell is present; at() would
    // throw otherwise.
    return voxelDict.at(cell);
}

bool CubritTool::GenerateMeshMaterialsOpt()
{
    if (CancelProgress("Generating textures... ", 0.0f)) {
        return false;
    }
    m_result.voxelizedMaterials.clear();
    for (std::size_t subMesh = 0; subMesh < m_result.triangles.size(); ++subMesh) {
        // Sub-meshes beyond the end of the material list share its last entry.
        const std::shared_ptr<engine::Material>& source =
            m_source.materials[std::min(subMesh, m_source.materials.size() - 1)];
        // The texture is set on a copy, so the source object's material keeps its own.
        auto material = std::make_shared<engine::Material>(*source);
        const char* property = MainTextureProperty(*source);
        const CbTextureInfo& info = m_opt.tInfo[subMesh];
        if (property != nullptr && !info.uvData.empty()) {
            if (std::shared_ptr<engine::Texture> baked = info.CreateTexture(source->GetTexture(property).get())) {
                // Point sampling keeps the colours of neighbouring cells from blending at their
                // borders.
                baked->filterMode = engine::TextureFilter::Point;
                material->SetTexture(property, std::move(baked));
            }
        }
        m_result.voxelizedMaterials.push_back(std::move(material));
    }
    return true;
}

// Moves the finished lists into an engine mesh and, if asked, puts it on a new object. The lists
// in m_result are spent afterwards.
bool CubritTool::GenerateResult()
{
    if (CancelProgress("Generating result... ", 0.0f)) {
        return false;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(m_result.vertices));
    mesh->SetNormals(std::move(m_result.normals));
    mesh->SetUv(std::move(m_result.uv));
    // Has to be read before the move below empties the list.
    const bool skinned = !m_result.boneWeights.empty();
    if (skinned) {
        mesh->SetBoneWeights(std::move(m_result.boneWeights));
        // The copied weights refer to the source's bones, so its bind poses have to come with
        // them.
        mesh->SetBindPoses(m_source.mesh->BindPoses());
    }
    for (std::size_t subMesh = 0; subMesh < m_result.triangles.size(); ++subMesh) {
        mesh->SetTriangles(std::move(m_result.triangles[subMesh]), static_cast<int>(subMesh));
    }
    mesh->RecalculateBounds();
    m_result.voxelizedMesh = mesh;
    // The mesh stays in m_result without an object, and RunSingleMesh returns null.
    if (!instantiateResult) {
        return true;
    }
    engine::GameObject* object = CreateResultObject(sourceGameObject->Name() + " Voxelized");
    const engine::SkinnedMeshRenderer* sourceSkin = m_source.skinnedMeshRenderer.Get();
    // A skinned result shares the bones of the source, so it follows the same skeleton. Without
    // weights it gets a plain filter and renderer, even when the source was skinned.
    if (skinned && sourceSkin != nullptr) {
        auto* renderer = object->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetBones(sourceSkin->Bones());
        renderer->SetRootBone(sourceSkin->RootBone());
        renderer->SetSharedMesh(mesh);
        renderer->SetSharedMaterials(m_result.voxelizedMaterials);
    } else {
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(m_result.voxelizedMaterials);
    }
    resultObject_ = object;
    return true;
}

engine::GameObject* CubritTool::CreateResultObject(const std::string& name) const
{
    // The result is built in the source mesh's space, so it takes the source's pose.
    engine::GameObject* object = engine::GameObject::Create(name);
    const engine::Transform* source = m_source.transform.Get();
    object->GetTransform()->SetPositionAndRotation(source->Position(), source->Rotation());
    object->GetTransform()->SetLocalScale(source->LossyScale());
    return object;
}

// Gives a voxel one UV on the source mesh. A surface cell uses the triangle and sample CheckPoint
// kept; a filled cell, with index -1, searches the triangles of every sub-mesh.
engine::Vector2 CubritTool::SourceUvAt(const CbVoxel& voxel) const
{
    if (voxel.index >= 0) {
        return TriangleUv(voxel.subMesh, voxel.index, voxel.vertPos);
    }
    // A filled cell takes the UV of the surface nearest its centre.
    const engine::Mesh& mesh = *m_source.mesh;
    const std::vector<engine::Vector3>& vertices = mesh.Vertices();
    float best = std::numeric_limits<float>::infinity();
    int bestSubMesh = 0;
    int bestIndex = 0;
    engine::Vector3 bestPoint;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const std::vector<std::int32_t>& triangles = mesh.GetTriangles(subMesh);
        for (std::size_t index = 0; index + 2 < triangles.size(); index += 3) {
            const engine::Vector3 point = ClosestPointOnTriangle(voxel.centerPos, vertices[triangles[index]],
                                                                 vertices[triangles[index + 1]],
                                                                 vertices[triangles[index + 2]]);
            const float distance = (point - voxel.centerPos).SqrMagnitude();
            // The strict comparison keeps the first triangle found when several are equally near.
            if (distance < best) {
                best = distance;
                bestSubMesh = subMesh;
                bestIndex = static_cast<int>(index);
                bestPoint = point;
            }
        }
    }
    // best stays infinite if no triangle was compared, and the result is then a default UV.
    return best < std::numeric_limits<float>::infinity() ? TriangleUv(bestSubMesh, bestIndex, bestPoint)
                                                         : engine::Vector2();
}

// Blends the UVs of the triangle's corners by the barycentric weights of the point. index is the
// first of three consecutive entries in the sub-mesh's index list, so index + 2 has to be within
// it.
engine::Vector2 CubritTool::TriangleUv(int subMesh, int index, const engine::Vector3& point) const
{
    const engine::Mesh& mesh = *m_source.mesh;
    const std::vector<engine::Vector2>& uvs = mesh.Uv();
    // A mesh without UVs gives the same default UV everywhere.
    if (uvs.empty()) {
        return engine::Vector2();
    }
    const std::vector<std::int32_t>& triangles = mesh.GetTriangles(subMesh);
    const std::array<int, 3> corners{triangles[index], triangles[index + 1], triangles[index + 2]};
    const std::array<float, 3> weights = Barycentric(point, mesh.Vertices()[corners[0]], mesh.Vertices()[corners[1]],
                                                     mesh.Vertices()[corners[2]]);
    return uvs[corners[0]] * weights[0] + uvs[corners[1]] * weights[1] + uvs[corners[2]] * weights[2];
}

// Finds the picture for the alpha test. The result is null when the sub-mesh's material has
// neither of the known texture properties, and sub-meshes past the end of the list use the last
// material.
std::shared_ptr<engine::Texture> CubritTool::SourceTexture(int subMesh) const
{
    if (m_source.materials.empty()) {
        return nullptr;
    }
    const engine::Material& material =
        *m_source.materials[std::min(static_cast<std::size_t>(subMesh), m_source.materials.size() - 1)];
    const char* property = MainTextureProperty(material);
    return property != nullptr ? material.GetTexture(property) : nullptr;
}

} // namespace Cubrit
