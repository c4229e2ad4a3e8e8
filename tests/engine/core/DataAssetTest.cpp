/*
 * Checks that a data asset survives being written to JSON and read back, and that bad input is
 * reported with the file and the exact field. A sample asset type lists its members through a
 * field visitor, and that one list drives both writing and reading. The tests share a fixture that
 * holds a fake asset resolver and a log capture. Hard errors arrive as ContentError, while unknown
 * fields only leave warnings in the log.
 */
#include "engine/core/DataAsset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LogCapture.h"
#include "engine/core/FakeAssetResolver.h"

using engine::ContentError;
using engine::DataAsset;
using engine::FieldVisitor;
using engine::Ref;

namespace {

// The values are not contiguous, so a name cannot be found by using the value as an index. The
// number 4 falls in the gap and serves below as a value without a name.
enum class Shape { Box = 0, Sphere = 1, Capsule = 7 };
// Tier has no name table, so it is written as a number and refuses text. Its 8-bit underlying type
// is what puts 300 out of range.
enum class Tier : std::int8_t { Low = 1, High = 2 };

class Mesh : public engine::Object {};

// A plain struct without a base class can be nested in an asset, alone or in a vector, because it
// offers its own Fields method.
struct Wave {
    std::string name;
    std::int32_t count = 0;
    std::vector<float> delays;

    // Used for reading as well as writing, so the strings here are the keys of the file format.
    void Fields(FieldVisitor& v)
    {
        v.Field("name", name);
        v.Field("count", count);
        v.Field("delays", delays);
    }
};

// Holds one member for each kind of value under test. The initialisers matter: a field missing
// from the JSON keeps the value set here.
class Tuning : public DataAsset {
public:
    bool enabled = false;
    std::int32_t lives = 3;
    std::int64_t seed = 0;
    float speed = 0;
    double duration = 0;
    float breakForce = 0;
    std::string title = "untitled";
    Shape shape = Shape::Box;
    Tier tier = Tier::Low;
    Wave boss;
    std::vector<Wave> waves;
    std::vector<Shape> shapes;
    Ref<Mesh> mesh;
    std::vector<Ref<Mesh>> meshes;
    engine::Vector2 pivot;
    engine::Vector3 offset;
    engine::Vector4 tangent;
    engine::Vector2Int cell;
    engine::Vector3Int voxel;
    engine::Quaternion rotation;
    engine::Color tint;
    engine::Rect area;
    engine::Bounds box;
    std::vector<engine::Vector3> path;

    // The order of these calls is the order of the keys in the written text, so moving a line
    // changes the output that the round-trip test expects.
    void Fields(FieldVisitor& v) override
    {
        v.Field("enabled", enabled);
        v.Field("lives", lives);
        v.Field("seed", seed);
        v.Field("speed", speed);
        v.Field("duration", duration);
        v.Field("breakForce", breakForce);
        v.Field("title", title);
        v.Field("shape", shape);
        v.Field("tier", tier);
        v.Field("boss", boss);
        v.Field("waves", waves);
        v.Field("shapes", shapes);
        v.Field("mesh", mesh);
        v.Field("meshes", meshes);
        v.Field("pivot", pivot);
        v.Field("offset", offset);
        v.Field("tangent", tangent);
        v.Field("cell", cell);
        v.Field("voxel", voxel);
        v.Field("rotation", rotation);
        v.Field("tint", tint);
        v.Field("area", area);
        v.Field("box", box);
        v.Field("path", path);
    }
};

} // namespace

// Specialising an engine template has to happen outside the unnamed namespace. With this table a
// Shape is written by name, so Capsule appears as "Capsule" and not as 7.
template <>
struct engine::EnumNames<Shape> {
    static constexpr engine::EnumName<Shape> table[] = {
        {Shape::Box, "Box"}, {Shape::Sphere, "Sphere"}, {Shape::Capsule, "Capsule"}};
};

// Ties the "type" string in the JSON to the class, so that DataAsset::Read can create a Tuning
// from text alone. A name that is not registered is an error.
PENMARROW_REGISTER_DATA_ASSET(Tuning);

namespace {

constexpr const char* source = "Data/Tuning.json";

class DataAssetTest : public ::testing::Test {
protected:
    // Reads through the general DataAsset entry point and narrows the result to Tuning, so tests
    // can look at its members directly.
    std::unique_ptr<Tuning> Read(const std::string& text)
    {
        auto asset = DataAsset::Read(text, source, &assets_);
        auto* tuning = dynamic_cast<Tuning*>(asset.get());
        EXPECT_NE(nullptr, tuning);
        // Ownership moves to the pointer returned below. Without the release, both smart pointers
        // would delete the same object.
        asset.release();
        return std::unique_ptr<Tuning>(tuning);
    }

    engine::test::FakeAssetResolver assets_;
    engine::test::LogCapture log_;
};

} // namespace

TEST_F(DataAssetTest, EveryFieldKindRoundTripsExactly)
{
    Mesh& rock = assets_.Add<Mesh>("Meshes/Rock");
    Mesh& tree = assets_.Add<Mesh>("Meshes/Tree");
    Tuning tuning;
    tuning.enabled = true;
    tuning.lives = -7;
    // 2^53 + 1 is the first positive integer a double cannot hold, so a detour through floating
    // point would show up as ...992.
    tuning.seed = (std::int64_t{1} << 53) + 1;
    // The float and the double nearest to 0.1 differ, yet both must be written as 0.1 and read
    // back exactly in their own type.
    tuning.speed = 0.1f;
    tuning.duration = 0.1;
    // JSON has no number for infinity, so it is written as the string "Infinity".
    tuning.breakForce = std::numeric_limits<float>::infinity();
    tuning.title = "Stage \"1\"";
    tuning.shape = Shape::Capsule;
    tuning.tier = Tier::High;
    // Negative zero is included because its sign is easily lost in text. It is written as -0.0,
    // whereas other whole floats, such as -1, get no decimal point.
    tuning.boss = {"boss", 1, {-0.0f, 2.5f}};
    tuning.waves = {{"first", 3, {0.25f, 1e-7f}}, {"second", 5, {}}};
    tuning.shapes = {Shape::Sphere, Shape::Box};
    tuning.mesh = &rock;
    tuning.meshes = {&tree, nullptr};
    tuning.pivot = {0.5f, -1};
    tuning.offset = {0, 1, 0.3f};
    tuning.tangent = {1, 0, 0, -1};
    tuning.cell = {-2, 3};
    tuning.voxel = {4, 5, 6};
    tuning.rotation = {0, 0.70710677f, 0, 0.70710677f};
    tuning.tint = {1, 0.5f, 0.25f, 0.1f};
    tuning.area = {1, 2, 3.5f, 4};
    // A box is stored as centre and extents, which are half sizes, so this one is 1 unit wide.
    tuning.box.center = {0, 1, 0};
    tuning.box.extents = {0.5f, 0.5f, 0.5f};
    tuning.path = {{1, 2, 3}, {4, 5, 6}};

    const std::string text = tuning.Write(source, &assets_);
    // The layout is part of the check. Arrays of plain values and asset references stay on one
    // line, while arrays of objects or of arrays take a line per element.
    EXPECT_EQ(R"({
  "type": "Tuning",
  "enabled": true,
  "lives": -7,
  "seed": 9007199254740993,
  "speed": 0.1,
  "duration": 0.1,
  "breakForce": "Infinity",
  "title": "Stage \"1\"",
  "shape": "Capsule",
  "tier": 2,
  "boss": {
    "name": "boss",
    "count": 1,
    "delays": [-0.0, 2.5]
  },
  "waves": [
    {
      "name": "first",
      "count": 3,
      "delays": [0.25, 1e-07]
    },
    {
      "name": "second",
      "count": 5,
      "delays": []
    }
  ],
  "shapes": ["Sphere", "Box"],
  "mesh": {"asset": "Meshes/Rock"},
  "meshes": [{"asset": "Meshes/Tree"}, null],
  "pivot": [0.5, -1],
  "offset": [0, 1, 0.3],
  "tangent": [1, 0, 0, -1],
  "cell": [-2, 3],
  "voxel": [4, 5, 6],
  "rotation": [0, 0.70710677, 0, 0.70710677],
  "tint": [1, 0.5, 0.25, 0.1],
  "area": {
    "x": 1,
    "y": 2,
    "width": 3.5,
    "height": 4
  },
  "box": {
    "center": [0, 1, 0],
    "extents": [0.5, 0.5, 0.5]
  },
  "path": [
    [1, 2, 3],
    [4, 5, 6]
  ]
}
)",
              text);

    const auto read = Read(text);
    EXPECT_TRUE(read->enabled);
    EXPECT_EQ(-7, read->lives);
    EXPECT_EQ(tuning.seed, read->seed);
    EXPECT_EQ(0.1f, read->speed);
    EXPECT_EQ(0.1, read->duration);
    EXPECT_EQ(std::numeric_limits<float>::infinity(), read->breakForce);
    EXPECT_EQ(tuning.title, read->title);
    EXPECT_EQ(Shape::Capsule, read->shape);
    EXPECT_EQ(Tier::High, read->tier);
    // -0.0 compares equal to 0.0, so the comparison of the lists below would not notice a lost
    // sign.
    EXPECT_TRUE(std::signbit(read->boss.delays.at(0)));
    EXPECT_EQ(tuning.boss.delays, read->boss.delays);
    ASSERT_EQ(2u, read->waves.size());
    EXPECT_EQ("second", read->waves[1].name);
    EXPECT_EQ(tuning.waves[0].delays, read->waves[0].delays);
    EXPECT_EQ(tuning.shapes, read->shapes);
    // Addresses are compared: the path must lead back to the same object the resolver holds.
    EXPECT_EQ(&rock, read->mesh.Get());
    ASSERT_EQ(2u, read->meshes.size());
    EXPECT_EQ(&tree, read->meshes[0].Get());
    // The null entry comes back as an unset reference instead of being dropped, so the list keeps
    // its length.
    EXPECT_FALSE(read->meshes[1].IsSet());
    EXPECT_EQ(tuning.pivot, read->pivot);
    EXPECT_EQ(tuning.offset, read->offset);
    EXPECT_EQ(tuning.tangent, read->tangent);
    EXPECT_EQ(tuning.cell, read->cell);
    EXPECT_EQ(tuning.voxel, read->voxel);
    EXPECT_EQ(tuning.rotation.y, read->rotation.y);
    EXPECT_EQ(tuning.rotation.w, read->rotation.w);
    EXPECT_EQ(tuning.tint, read->tint);
    EXPECT_EQ(tuning.area, read->area);
    EXPECT_EQ(tuning.box.extents, read->box.extents);
    EXPECT_EQ(tuning.path, read->path);
    // A second write must give the same text. This also covers members not compared one by one
    // above, such as the centre of the box.
    EXPECT_EQ(text, read->Write(source, &assets_));
    EXPECT_TRUE(log_.warnings.empty());
}

TEST_F(DataAssetTest, NaNIsRefusedNamingTheField)
{
    Tuning tuning;
    // The bad number sits in the second delay of the second wave, which the zero-based path gives
    // as waves[1].delays[1].
    tuning.waves = {{"a", 1, {}}, {"b", 2, {1.0f, std::numeric_limits<float>::quiet_NaN()}}};
    try {
        tuning.Write(source, &assets_);
        FAIL() << "NaN was written";
    } catch (const ContentError& error) {
        EXPECT_STREQ("Data/Tuning.json: data asset \"Tuning\" field \"waves[1].delays[1]\": NaN cannot be written",
                     error.what());
    }
}

TEST_F(DataAssetTest, BadValuesAreErrorsNamingFileAndField)
{
    // An asset that exists but is no Mesh, for the row that expects a type mismatch.
    assets_.Add<Tuning>("Data/Other");
    const std::string where = "Data/Tuning.json: data asset \"Tuning\" field ";
    // Each message is the start of the expected error text. Most rows name the full path to the
    // field; the last three fail before a field is reached and name only the file.
    const struct {
        const char* json;
        std::string message;
    } cases[] = {
        {R"({"type": "Tuning", "waves": [{"name": "a"}, {"count": "x"}]})",
         where + "\"waves[1].count\": expected a 32-bit integer, found a string"},
        {R"({"type": "Tuning", "speed": "fast"})", where + "\"speed\": expected a number, found a string"},
        {R"({"type": "Tuning", "speed": 1e39})", where + "\"speed\": 1e+39 is out of range for a 32-bit float"},
        {R"({"type": "Tuning", "enabled": 1})", where + "\"enabled\": expected a boolean, found a number"},
        {R"({"type": "Tuning", "lives": 3000000000})",
         where + "\"lives\": 3000000000 is out of range for a 32-bit integer"},
        {R"({"type": "Tuning", "shape": "Cube"})", where + "\"shape\": \"Cube\" is no (anonymous namespace)::Shape"},
        {R"({"type": "Tuning", "tier": "High"})", where + "\"tier\": expected an integer, found a string"},
        {R"({"type": "Tuning", "shapes": ["Sphere", 4]})",
         where + "\"shapes[1]\": 4 names no (anonymous namespace)::Shape"},
        {R"({"type": "Tuning", "tier": 300})", where + "\"tier\": 300 is out of range for (anonymous namespace)::Tier"},
        {R"({"type": "Tuning", "boss": [1]})", where + "\"boss\": expected an object, found an array"},
        {R"({"type": "Tuning", "shapes": {}})", where + "\"shapes\": expected an array, found an object"},
        {R"({"type": "Tuning", "mesh": {"asset": "Meshes/None"}})",
         where + "\"mesh\": there is no asset \"Meshes/None\""},
        {R"({"type": "Tuning", "mesh": {"asset": "Data/Other"}})",
         where + "\"mesh\": asset \"Data/Other\" is a Tuning, expected a (anonymous namespace)::Mesh"},
        {R"({"type": "Tuning", "mesh": {"ref": "Model"}})",
         where + "\"mesh\": object references ({\"ref\": ...}) are only possible inside a template"},
        {R"({"type": "Tuning", "offset": [1, 2]})",
         where + "\"offset\": expected an array of 3 numbers, found an array"},
        {R"({"type": "Tuning", "area": {"x": 1, "y": 2, "width": 3}})",
         where + "\"area\": expected a member \"height\""},
        {R"({"type": "Tuning", "mesh": "Meshes/Rock"})",
         where + "\"mesh\": expected {\"asset\": path} or null, found a string"},
        {R"({"type": "Nope"})", "Data/Tuning.json: \"Nope\" is no registered data asset type"},
        {R"([])", "Data/Tuning.json: expected an object, found an array"},
        {R"({"type": "Tuning", )", "Data/Tuning.json: [json.exception.parse_error.101]"},
    };
    for (const auto& c : cases) {
        try {
            DataAsset::Read(c.json, source, &assets_);
            // Records a missing error without leaving the loop, so one bad row does not hide the
            // others.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& error) {
            // Only as many characters as the expected message has are compared. The parse error
            // needs this, since the JSON library adds its own details after the quoted part.
            EXPECT_EQ(c.message, std::string(error.what()).substr(0, c.message.size())) << c.json;
        }
    }
}

TEST_F(DataAssetTest, MissingFieldsKeepDefaultsAndUnknownOnesWarnOnce)
{
    // Has one unknown key at the top level and the same unknown key in both waves, next to fields
    // that are left out.
    const auto tuning = Read(R"({"type": "Tuning", "lives": 5, "colour": 1,
        "waves": [{"name": "a", "extra": 1}, {"extra": 2, "count": 4}]})");
    EXPECT_EQ(5, tuning->lives);
    EXPECT_EQ("untitled", tuning->title);
    EXPECT_EQ(Shape::Box, tuning->shape);
    ASSERT_EQ(2u, tuning->waves.size());
    EXPECT_EQ("a", tuning->waves[0].name);
    // Defaults also apply inside vector elements: the first wave has no count and keeps 0 from the
    // struct.
    EXPECT_EQ(0, tuning->waves[0].count);
    EXPECT_EQ("", tuning->waves[1].name);
    EXPECT_EQ(4, tuning->waves[1].count);
    // "extra" occurs in two waves but is reported once, with the path of its first occurrence. The
    // nested warning comes before the one for "colour", although "colour" stands earlier in the
    // text.
    const std::vector<std::string> expected = {
        "Data/Tuning.json: data asset \"Tuning\": unknown field \"waves[0].extra\" ignored",
        "Data/Tuning.json: data asset \"Tuning\": unknown field \"colour\" ignored",
    };
    EXPECT_EQ(expected, log_.warnings);
}
