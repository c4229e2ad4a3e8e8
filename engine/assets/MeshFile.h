#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Mesh;

// The compact binary form of a mesh (".mesh" resources; generators write it too). All numbers
// are little-endian 32-bit: the magic "PMSH", the version, the vertex count, which optional
// attributes follow, the bind pose and sub-mesh counts, each sub-mesh's index count, the
// bounds (centre, extents), then positions, normals, colours, uv, uv2, bone weights (four
// indices, four weights), bind poses (column-major) and the indices of each sub-mesh in turn.
class MeshFile {
public:
    static constexpr std::uint32_t version = 1;

    static std::vector<std::uint8_t> Write(const Mesh& mesh);
    // Throws ContentError naming `source` when the bytes are not a whole, valid mesh file;
    // every length is checked against the file's size before anything is allocated.
    static std::shared_ptr<Mesh> Read(std::span<const std::uint8_t> bytes, std::string_view source);
};

} // namespace engine
