/*
 * Turns a mesh into a flat run of little-endian 32-bit words and back. Writing puts out the header
 * with its counts first and then the arrays those counts describe; reading takes them in the same
 * order, so the two sides must change together. Reading goes in two phases: the sizes the header
 * implies are added up in SizeCheck until they match the file's size exactly, and only then are
 * the vertex, bind pose and index arrays read by ByteReader, which does no checking of its own.
 * Bad content throws ContentError, to which the public Read adds the source's name.
 */
#include "engine/assets/MeshFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Mesh.h"

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 4> magic{'P', 'M', 'S', 'H'};

// Bits of the header's attribute word. Their values are stored in files, so an existing one cannot
// be renumbered without a new version; a new one has to be added to allAttributes, BytesPerVertex,
// AttributesOf and both vertex functions.
enum Attribute : std::uint32_t {
    normals = 1,
    colors = 2,
    uv = 4,
    uv2 = 8,
    boneWeights = 16,
    allAttributes = 31,
};

constexpr std::uint64_t headerBytes = 6 * 4;
constexpr std::uint64_t boundsBytes = 6 * 4;
constexpr std::uint64_t bindPoseBytes = 16 * 4;

// Positions are always there, so the smallest vertex takes 12 bytes. With normals and uv
// (attributes 1 + 4 = 5) it takes 12 + 12 + 8 = 32; with all five attributes it takes 88.
std::uint64_t BytesPerVertex(std::uint32_t attributes)
{
    std::uint64_t bytes = 3 * 4;
    bytes += (attributes & normals) ? 3 * 4 : 0;
    bytes += (attributes & colors) ? 4 * 4 : 0;
    bytes += (attributes & uv) ? 2 * 4 : 0;
    bytes += (attributes & uv2) ? 2 * 4 : 0;
    bytes += (attributes & boneWeights) ? 8 * 4 : 0;
    return bytes;
}

class ByteWriter {
public:
    void U32(std::uint32_t value)
    {
        // Shifting puts the lowest byte first whatever the machine's own byte order: 0x01020304
        // goes out as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // Stores the float's bit pattern rather than a converted number, so 1.0f is written as
    // 0x3F800000 and reads back exact.
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void Vector(const Vector3& value)
    {
        F32(value.x);
        F32(value.y);
        F32(value.z);
    }

    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads in order; the caller has checked that the bytes it asks for are there.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t U32()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<std::uint32_t>(bytes_[at_++]) << shift;
        }
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    Vector3 Vector()
    {
        const float x = F32();
        const float y = F32();
        return {x, y, F32()};
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Throws instead of cutting a size down to 32 bits, which would write a header that disagrees with
// the data after it.
std::uint32_t Count(std::size_t size, std::string_view what)
{
    if (size > UINT32_MAX) {
        throw ContentError("a mesh file holds at most " + std::to_string(UINT32_MAX) + " " + std::string(what));
    }
    return static_cast<std::uint32_t>(size);
}

// An empty array leaves its bit clear, and WriteVertices then writes nothing for it, so flags and
// data agree.
std::uint32_t AttributesOf(const Mesh& mesh)
{
    std::uint32_t attributes = 0;
    attributes |= mesh.Normals().empty() ? 0 : normals;
    attributes |= mesh.Colors().empty() ? 0 : colors;
    attributes |= mesh.Uv().empty() ? 0 : uv;
    attributes |= mesh.Uv2().empty() ? 0 : uv2;
    attributes |= mesh.BoneWeights().empty() ? 0 : boneWeights;
    return attributes;
}

void WriteVertices(ByteWriter& out, const Mesh& mesh)
{
    for (const Vector3& position : mesh.Vertices()) {
        out.Vector(position);
    }
    for (const Vector3& normal : mesh.Normals()) {
        out.Vector(normal);
    }
    for (const Color& color : mesh.Colors()) {
        out.F32(color.r);
        out.F32(color.g);
        out.F32(color.b);
        out.F32(color.a);
    }
    for (const auto* set : {&mesh.Uv(), &mesh.Uv2()}) {
        for (const Vector2& coordinate : *set) {
            out.F32(coordinate.x);
            out.F32(coordinate.y);
        }
    }
    for (const BoneWeight& weight : mesh.BoneWeights()) {
        for (int index : {weight.boneIndex0, weight.boneIndex1, weight.boneIndex2, weight.boneIndex3}) {
            out.I32(index);
        }
        for (float share : {weight.weight0, weight.weight1, weight.weight2, weight.weight3}) {
            out.F32(share);
        }
    }
}

template <class T, class ReadOne>
std::vector<T> ReadEach(std::uint32_t count, ReadOne readOne)
{
    std::vector<T> values;
    values.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        values.push_back(readOne());
    }
    return values;
}

// Each attribute is a whole array of `count` values, in the order WriteVertices puts them; one
// whose bit is clear takes no bytes and its setter is not called.
void ReadVertices(ByteReader& in, std::uint32_t count, std::uint32_t attributes, Mesh& mesh)
{
    mesh.SetVertices(ReadEach<Vector3>(count, [&] { return in.Vector(); }));
    if (attributes & normals) {
        mesh.SetNormals(ReadEach<Vector3>(count, [&] { return in.Vector(); }));
    }
    if (attributes & colors) {
        mesh.SetColors(ReadEach<Color>(count, [&] {
            // The order in which call arguments are evaluated is unspecified, so the first three
            // channels are read into locals; the one read left in the call then comes last.
            const float r = in.F32();
            const float g = in.F32();
            const float b = in.F32();
            return Color(r, g, b, in.F32());
        }));
    }
    const auto coordinate = [&] {
        const float x = in.F32();
        return Vector2(x, in.F32());
    };
    if (attributes & uv) {
        mesh.SetUv(ReadEach<Vector2>(count, coordinate));
    }
    if (attributes & uv2) {
        mesh.SetUv2(ReadEach<Vector2>(count, coordinate));
    }
    if (attributes & boneWeights) {
        mesh.SetBoneWeights(ReadEach<BoneWeight>(count, [&] {
            BoneWeight weight;
            for (int* index : {&weight.boneIndex0, &weight.boneIndex1, &weight.boneIndex2, &weight.boneIndex3}) {
                *index = in.I32();
            }
            for (float* share : {&weight.weight0, &weight.weight1, &weight.weight2, &weight.weight3}) {
                *share = in.F32();
            }
            return weight;
        }));
    }
}

std::vector<std::int32_t> ReadTriangles(ByteReader& in, std::uint32_t count, std::uint32_t vertexCount, int subMesh)
{
    if (count % 3 != 0) {
        throw ContentError("sub-mesh " + std::to_string(subMesh) + " has " + std::to_string(count) +
                           " indices, not a multiple of three");
    }
    std::vector<std::int32_t> indices = ReadEach<std::int32_t>(count, [&] { return in.I32(); });
    for (const std::int32_t index : indices) {
        // An index must be below vertexCount: with 4 vertices, 3 passes and 4 throws.
        if (index < 0 || static_cast<std::uint32_t>(index) >= vertexCount) {
            throw ContentError("sub-mesh " + std::to_string(subMesh) + " names vertex " + std::to_string(index) +
                               " of " + std::to_string(vertexCount));
        }
    }
    return indices;
}

// The file's size as its header gives it; throws once the header claims more than `available`.
class SizeCheck {
public:
    explicit SizeCheck(std::uint64_t available) : available_(available) {}

    void Add(std::uint64_t bytes)
    {
        // total_ never exceeds available_, so the subtraction cannot wrap, whereas total_ + bytes
        // could. With 100 bytes available and 28 counted, 72 more fit and 73 throw.
        if (bytes > available_ - total_) {
            throw ContentError("its lengths claim more than the file's " + std::to_string(available_) +
                               " bytes (truncated, or a bad length)");
        }
        total_ += bytes;
    }
    void RequireAllUsed() const
    {
        if (total_ != available_) {
            throw ContentError("it has " + std::to_string(available_ - total_) + " bytes past the mesh's end");
        }
    }

private:
    std::uint64_t available_;
    std::uint64_t total_ = 0;
};

std::shared_ptr<Mesh> ReadChecked(std::span<const std::uint8_t> bytes)
{
    SizeCheck size(bytes.size());
    // Must come before the comparison, which reads four bytes from the start whatever the span's
    // length; an empty file throws here.
    size.Add(magic.size());
    if (!std::equal(magic.begin(), magic.end(), bytes.begin())) {
        throw ContentError("it is no mesh file (bad magic)");
    }
    size.Add(headerBytes - magic.size());
    ByteReader in(bytes.subspan(magic.size()));
    if (const std::uint32_t found = in.U32(); found != MeshFile::version) {
        throw ContentError("its version is " + std::to_string(found) + "; this engine reads version " +
                           std::to_string(MeshFile::version));
    }
    const std::uint32_t vertexCount = in.U32();
    const std::uint32_t attributes = in.U32();
    const std::uint32_t bindPoseCount = in.U32();
    const std::uint32_t subMeshCount = in.U32();
    // BytesPerVertex counts nothing for a bit it does not know, so such a file would be measured
    // wrongly.
    if ((attributes & ~allAttributes) != 0) {
        throw ContentError("it names unknown vertex attributes (" + std::to_string(attributes) + ")");
    }
    // The table of index counts is claimed before it is read, as its length comes from the file
    // and ReadEach reserves that much at once.
    size.Add(std::uint64_t{subMeshCount} * 4);
    std::vector<std::uint32_t> indexCounts = ReadEach<std::uint32_t>(subMeshCount, [&] { return in.U32(); });
    size.Add(boundsBytes);
    // Widened to 64 bits because a 32-bit product could wrap to a small size and pass. Three
    // vertices with normals and uv, one sub-mesh of three indices and no bind poses come to 24 + 4
    // + 24 + 96 + 0 + 12 = 160 bytes.
    size.Add(std::uint64_t{vertexCount} * BytesPerVertex(attributes));
    size.Add(std::uint64_t{bindPoseCount} * bindPoseBytes);
    for (const std::uint32_t count : indexCounts) {
        size.Add(std::uint64_t{count} * 4);
    }
    // From here on the reads below add up to exactly the bytes left, so none can run past the end.
    size.RequireAllUsed();

    auto mesh = std::make_shared<Mesh>();
    const Vector3 center = in.Vector();
    const Vector3 extents = in.Vector();
    ReadVertices(in, vertexCount, attributes, *mesh);
    mesh->SetBindPoses(ReadEach<Matrix4x4>(bindPoseCount, [&] {
        Matrix4x4 pose;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                pose(row, column) = in.F32();
            }
        }
        return pose;
    }));
    mesh->SetSubMeshCount(static_cast<int>(subMeshCount));
    for (std::uint32_t subMesh = 0; subMesh < subMeshCount; ++subMesh) {
        const int index = static_cast<int>(subMesh);
        mesh->SetTriangles(ReadTriangles(in, indexCounts[subMesh], vertexCount, index), index);
    }
    Bounds bounds;
    bounds.center = center;
    bounds.extents = extents;
    mesh->SetBounds(bounds);
    return mesh;
}

} // namespace

std::vector<std::uint8_t> MeshFile::Write(const Mesh& mesh)
{
    ByteWriter out;
    out.Bytes().assign(magic.begin(), magic.end());
    out.U32(version);
    out.U32(Count(mesh.Vertices().size(), "vertices"));
    out.U32(AttributesOf(mesh));
    out.U32(Count(mesh.BindPoses().size(), "bind poses"));
    out.U32(Count(static_cast<std::size_t>(mesh.SubMeshCount()), "sub-meshes"));
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        out.U32(Count(mesh.GetTriangles(subMesh).size(), "indices a sub-mesh"));
    }
    out.Vector(mesh.GetBounds().center);
    out.Vector(mesh.GetBounds().extents);
    WriteVertices(out, mesh);
    for (const Matrix4x4& pose : mesh.BindPoses()) {
        // Column by column, as ReadChecked takes them: (0,0), (1,0), (2,0), (3,0), then (0,1).
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                out.F32(pose(row, column));
            }
        }
    }
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        for (const std::int32_t index : mesh.GetTriangles(subMesh)) {
            out.I32(index);
        }
    }
    return std::move(out.Bytes());
}

std::shared_ptr<Mesh> MeshFile::Read(std::span<const std::uint8_t> bytes, std::string_view source)
{
    // Only ContentError is given the source's name; others, such as std::bad_alloc, pass through
    // unchanged.
    try {
        return ReadChecked(bytes);
    } catch (const ContentError& error) {
        throw ContentError(std::string(source) + ": " + error.what());
    }
}

} // namespace engine
