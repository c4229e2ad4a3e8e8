/*
 * Checks reading and writing of material files, both through Resources and through MaterialFile
 * directly. The fixture sets up a temporary assets root with one small texture and captures the
 * log, and each test writes the material files it needs before loading them. Good files must
 * survive a round trip. Bad ones must still give a material, drawn with the error shader, together
 * with an error that names the file.
 */
#include "engine/assets/MaterialFile.h"

#include <gtest/gtest.h>

#include <string>

#include "TemporaryAssetsRoot.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class MaterialFileTest : public ::testing::Test {
protected:
    MaterialFileTest()
    {
        // The tests compare the loaded texture by identity and not by its pixels, so one white
        // corner is enough.
        Image checker(2, 2);
        checker.Set(0, 0, Image::Pixel{255, 255, 255, 255});
        std::filesystem::create_directories(root_.Path() / "Resources/Textures");
        checker.WritePng(root_.Path() / "Resources/Textures/Checker.png");
    }

    // Takes the bare name and adds the folder and suffix, so "Coin" is later loaded as
    // "Materials/Coin". The root writes bytes, so the text is passed as a view of its characters.
    void WriteMaterial(const std::string& name, const std::string& text) const
    {
        root_.Write("Resources/Materials/" + name + ".mat.json",
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

    test::LogCapture log_;
    TemporaryAssetsRoot root_{std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/assets/held-fixtures"};
};

} // namespace

TEST_F(MaterialFileTest, EveryPropertyKindLoadsAndWritesBackUnchanged)
{
    WriteMaterial("Coin", R"({"shader": "Unlit/Texture", "renderQueue": 3000, "properties": {
        "_MainTex": {"texture": "Textures/Checker"}, "_Color": {"color": [1, 0.5, 0.25, 1]},
        "_Glossiness": {"float": 0.1}, "_Steps": {"int": 3}, "_Offset": {"vector": [0, 1, 2, 3]},
        "_Weights": {"floatArray": [0.25, 0.5]}}})");

    const auto coin = Resources::Load<Material>("Materials/Coin");
    ASSERT_NE(nullptr, coin);
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.at(0);
    EXPECT_EQ("Coin", coin->name);
    EXPECT_EQ(Shader::Find("Unlit/Texture"), coin->shader);
    EXPECT_EQ(3000, coin->renderQueue);
    // Loading the same path again gives the cached object, so equal pointers show that the
    // material refers to the shared texture and not to a copy.
    EXPECT_EQ(Resources::Load<Texture>("Textures/Checker"), coin->GetTexture("_MainTex"));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1), coin->GetColor("_Color"));
    // 0.1 has no exact binary form. Exact equality holds because the file's value is rounded to
    // the same float as the literal.
    EXPECT_EQ(0.1f, coin->GetFloat("_Glossiness"));
    EXPECT_EQ(3, coin->GetInt("_Steps"));
    EXPECT_EQ(Vector4(0, 1, 2, 3), coin->GetVector("_Offset"));
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f}), coin->GetFloatArray("_Weights"));

    const std::string written = MaterialFile::Write(*coin, "Materials/Coin", &Resources::Assets());
    const auto again = MaterialFile::Read(written, "Resources/Materials/Again.mat.json", &Resources::Assets());
    // The comparison is between two written texts, not with the source above, whose spacing and
    // key order need not match the writer's.
    EXPECT_EQ(written, MaterialFile::Write(*again, "Materials/Coin", &Resources::Assets()));
    EXPECT_EQ(coin->GetTexture("_MainTex"), again->GetTexture("_MainTex"));
    EXPECT_TRUE(log_.warnings.empty());

    // This texture was made in memory and has no resource path to write. The writer warns and goes
    // on instead of failing. The warnings were empty until here, so the list must hold exactly
    // this one.
    coin->SetTexture("_Made", std::make_shared<Texture>(1, 1));
    MaterialFile::Write(*coin, "Materials/Coin", &Resources::Assets());
    EXPECT_EQ(std::vector<std::string>{"Materials/Coin: property \"_Made\" cannot be written to a file; left out"},
              log_.warnings);
}

TEST_F(MaterialFileTest, ABadMaterialIsAnErrorNamingFileAndPropertyAndDrawsMagenta)
{
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"NoShader", R"({"shader": "Missing/Shader"})", "there is no shader \"Missing/Shader\""},
        {"WrongKind", R"({"shader": "Unlit/Color", "properties": {"_Color": {"float": 1}}})",
         "property \"_Color\": is a float, but the shader declares it vec4"},
        {"BadValue", R"({"shader": "Unlit/Color", "properties": {"_Color": {"color": "red"}}})",
         "property \"_Color\": expected"},
        {"NoKind", R"({"shader": "Unlit/Color", "properties": {"_Color": [1, 0, 0, 1]}})",
         "property \"_Color\": expected an object of one key"},
        {"NoTexture", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": {"texture": "Textures/None"}}})",
         "property \"_MainTex\": there is no texture \"Textures/None\""},
        {"NotJson", R"({"shader": )", ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the error examined below cannot come from an earlier one.
        log_.errors.clear();
        WriteMaterial(c.name, c.text);
        const auto material = Resources::Load<Material>(std::string("Materials/") + c.name);
        // A material that cannot be read is not null, unlike a broken mesh or texture. Objects
        // that use it can still be drawn, and the error shader makes the fault visible.
        ASSERT_NE(nullptr, material) << c.name;
        EXPECT_EQ(engine::ShaderLibrary::ErrorShader(), material->shader) << c.name;
        const std::string file = std::string("Resources/Materials/") + c.name + ".mat.json";
        ASSERT_FALSE(log_.errors.empty()) << c.name;
        // The last error is the material file's own. Others may come before it, as when the shader
        // library first reports the shader it lacks.
        const std::string& error = log_.errors.back();
        EXPECT_TRUE(error.starts_with(file)) << error;
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
    }
}

} // namespace engine
