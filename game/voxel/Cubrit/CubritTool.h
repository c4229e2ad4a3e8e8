#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/voxel/Cubrit/CbGrid.h"
#include "game/voxel/Cubrit/CbInt3.h"
#include "game/voxel/Cubrit/CbInt3Less.h"
#include "game/voxel/Cubrit/CbOptimization.h"
#include "game/voxel/Cubrit/CbResult.h"
#include "game/voxel/Cubrit/CbSlice.h"
#include "game/voxel/Cubrit/CbSource.h"
#include "game/voxel/Cubrit/CbVoxel.h"

namespace Cubrit {

// Authoring: turns the mesh of a scene object into voxels, either one mesh of the visible
// cube faces or one object per voxel under a VoxelGroup. Each pipeline step reports whether
// to go on.
class CubritTool {
public:
    enum class Precision { Low = 0, Standard = 1, High = 2, VeryHigh = 3 };
    enum class VoxelSizeType { Subdivision = 0, AbsoluteSize = 1 };
    enum class GenerationType { SingleMesh = 0, SeparateVoxels = 1 };
    enum class UVConversion { None = 0, SourceMesh = 1, VoxelMesh = 2 };
    enum class FillCenterMethod { None = 0, ScanlineXAxis = 1, ScanlineYAxis = 2, ScanlineZAxis = 3 };

    using VoxelDictionary = std::map<CbInt3, CbVoxel, CbInt3Less>;

    static constexpr int MAX_SUBDIVISION = 500;
    static constexpr float SAMPLE_THRESHOLD = 0.05f;
    static constexpr float APPROXIMATION_THRESHOLD = 0.9f;

    engine::Ref<engine::GameObject> sourceGameObject;
    GenerationType generationType = GenerationType::SingleMesh;
    VoxelSizeType voxelSizeType = VoxelSizeType::Subdivision;
    // Cells along the longest side.
    std::int32_t subdivisionLevel = 1;
    // A cell's side in world units.
    float absoluteVoxelSize = 10000.0f;
    // Samples a cell side takes: 1, 2, 4 or 8.
    Precision precision = Precision::Standard;
    UVConversion uvConversion = UVConversion::SourceMesh;
    // Drops cells that took under a tenth of the samples the fullest cell took.
    bool approximation = false;
    // Cells cubic in the mesh's own space rather than in the world.
    bool ignoreScaling = false;
    // Samples where the source texture's alpha is under CutoffValue make no voxel.
    bool alphaCutout = false;
    float CutoffValue = 0.5f;
    // Applies voxelScale and voxelRotation to each voxel's mesh.
    bool modifyVoxel = false;
    // Null: CbHelper::GetDefaultVoxelMesh.
    std::shared_ptr<engine::Mesh> voxelMesh;
    engine::Vector3 voxelScale = engine::Vector3::one;
    engine::Vector3 voxelRotation = engine::Vector3::zero;
    bool boneWeightConversion = true;
    bool backfaceCulling = false;
    // Merges coplanar faces into quads whose colours go to a new texture.
    bool optimization = false;
    bool instantiateResult = true;
    FillCenterMethod fillCenter = FillCenterMethod::None;
    // Filled voxels' material; null: the source's first.
    std::shared_ptr<engine::Material> centerMaterial;

    virtual ~CubritTool() = default;

    // The result object, or null when there is no source, a step fails or nothing is instantiated.
    virtual engine::GameObject* VoxelizeMesh();
    virtual bool Initialization();
    virtual bool AnalyzeMesh();
    virtual bool ProcessVoxelData();
    virtual bool FillCenterSpace(std::vector<CbInt3>& centerVoxels, VoxelDictionary& centerVoxelsGrid);
    virtual bool GenerateVoxels(std::vector<CbInt3>& centerVoxels, VoxelDictionary& centerVoxelsGrid);
    virtual bool CullFaces();
    virtual bool GenerateMeshVerticesOpt();
    virtual bool GenerateMeshVertices();
    virtual bool DoOptimization();
    virtual bool GenerateMeshUVsOpt();
    virtual bool GenerateMeshUVs();
    virtual bool GenerateMeshMaterialsOpt();
    virtual bool GenerateMeshBoneWeights();
    virtual bool GenerateResult();
    // The progress hook: true cancels the run. Nothing shows progress here.
    virtual bool CancelProgress(const std::string& msg, float value);

    engine::GameObject* VoxelizeMesh(bool instantiate);
    void Clear();
    void CheckTriangle(int index, int subMesh, float triangleStep);
    // Records a surface sample, pushed against its normal by ratio of a cell so that a face
    // lying on a cell boundary counts for the cell behind it.
    void CheckPoint(const engine::Vector3& p, float ratio, int index, int subMesh, const engine::Vector3& normal);


private:
    engine::GameObject* RunSeparateVoxels();
    engine::GameObject* RunSingleMesh();
    bool GenerateOptimizedMesh();
    bool GeneratePlainMesh();
    void SizeGrid(const engine::Vector3& scale);
    engine::Vector2 SourceUvAt(const CbVoxel& voxel) const;
    engine::Vector2 TriangleUv(int subMesh, int index, const engine::Vector3& point) const;
    std::shared_ptr<engine::Texture> SourceTexture(int subMesh) const;
    std::vector<CbSlice>& SlicesOf(int side);
    // Gives each slice of the sub-mesh its place in the smallest square texture that holds them all.
    bool PackSlices(int subMesh);
    bool TryPackSlices(int subMesh, int size);
    const CbVoxel& CellOf(const CbSlice& slice, int side, int i, int j) const;
    engine::GameObject* CreateResultObject(const std::string& name) const;

    CbSource m_source;
    CbGrid m_grid;
    CbResult m_result;
    CbOptimization m_opt;
    VoxelDictionary voxelDict;
    engine::Ref<engine::GameObject> resultObject_;
    // Which voxel and which voxel-mesh vertex each plain result vertex came from.
    std::vector<const CbVoxel*> vertexVoxels_;
    std::vector<int> vertexCubeIndices_;
};

} // namespace Cubrit

template <>
struct engine::EnumNames<Cubrit::CubritTool::UVConversion> {
    static constexpr engine::EnumName<Cubrit::CubritTool::UVConversion> table[] = {
        {Cubrit::CubritTool::UVConversion::None, "None"},
        {Cubrit::CubritTool::UVConversion::SourceMesh, "SourceMesh"},
        {Cubrit::CubritTool::UVConversion::VoxelMesh, "VoxelMesh"}};
};
