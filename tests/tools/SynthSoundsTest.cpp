/*
 * Runs the sound synthesizer as a separate program and measures the WAV files it writes against
 * the recipes it lists. One test compares two runs with each other byte for byte and matches the
 * file names with the build's folder. The other decodes each file with the engine's own AudioClip
 * and checks format, length and loudness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ProgramRun.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/TemporaryDirectory.h"

namespace {

struct Recipe {
    std::string name;
    // True when the listed kind is "music"; such a recipe is exempt from the two second limit.
    bool music = false;
};

std::vector<Recipe> ListedRecipes()
{
    const auto run = engine::test::ProgramRun::Of("--list", "", "", PENMARROW_SYNTH_SOUNDS);
    EXPECT_EQ(0, run.exitCode) << run.err;
    // A name may hold spaces; the kind is the line's last word.
    std::vector<Recipe> recipes;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the last space: "Main Theme music" gives the name "Main Theme" and the kind
        // "music". A line without a space is skipped.
        const std::size_t space = line.rfind(' ');
        if (space != std::string::npos) {
            recipes.push_back({line.substr(0, space), line.substr(space + 1) == "music"});
        }
    }
    return recipes;
}

std::vector<char> Bytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Names relative to the folder, without ".wav": "Click", "UI/Coin". Templates share the folder.
std::set<std::string> WavNamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") {
            // Forward slashes on every platform, so a file in a subfolder matches the name the
            // tool lists.
            names.insert(std::filesystem::relative(entry.path(), folder).replace_extension().generic_string());
        }
    }
    return names;
}

} // namespace

TEST(SynthSounds, WritesTheSameBytesEveryRunOneFileARecipe)
{
    const std::vector<Recipe> recipes = ListedRecipes();
    ASSERT_FALSE(recipes.empty());
    std::set<std::string> names;
    for (const Recipe& recipe : recipes) {
        names.insert(recipe.name);
    }
    // A known name shows that the list was split correctly, not merely that it held something.
    EXPECT_TRUE(names.contains("Click"));

    TemporaryDirectory first;
    TemporaryDirectory second;
    for (const auto* folder : {&first, &second}) {
        const auto run = engine::test::ProgramRun::Of(folder->Path().string(), "", "", PENMARROW_SYNTH_SOUNDS);
        ASSERT_EQ(0, run.exitCode) << run.err;
        // Equal sets mean that neither a missing file nor an extra one passes.
        EXPECT_EQ(names, WavNamesIn(folder->Path()));
    }
    for (const Recipe& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        const std::string file = recipe.name + ".wav";
        EXPECT_EQ(Bytes(first.Path() / file), Bytes(second.Path() / file));
    }
    // The build lists every recipe among the generated content.
    EXPECT_EQ(names, WavNamesIn(std::filesystem::path(PENMARROW_GENERATED_ASSETS_DIR) / "Resources/Sounds"));
}

TEST(SynthSounds, EachSoundIsAudibleMonoAt22050AndShortUnlessMusic)
{
    TemporaryDirectory folder;
    const auto run = engine::test::ProgramRun::Of(folder.Path().string(), "", "", PENMARROW_SYNTH_SOUNDS);
    ASSERT_EQ(0, run.exitCode) << run.err;
    for (const Recipe& recipe : ListedRecipes()) {
        SCOPED_TRACE(recipe.name);
        engine::AudioClip clip(recipe.name);
        clip.LoadFromFile(folder.Path() / (recipe.name + ".wav"));
        EXPECT_EQ(1, clip.Channels());
        EXPECT_EQ(22050, clip.Frequency());
        // At 22050 samples a second this is 882 samples.
        EXPECT_GT(clip.Length(), 0.04) << "long enough to be seen playing for a frame or two";
        if (!recipe.music) {
            EXPECT_LT(clip.Length(), 2.0);
        }
        const auto& samples = clip.Pcm()->samples;
        // Compares magnitudes, so a deep negative peak counts as much as a positive one. The
        // samples widen to int before abs, so -32768 becomes 32768 without overflow and then fails
        // the clipping check.
        const auto loudest = std::max_element(samples.begin(), samples.end(),
                                              [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
        // 3000 / 32768 is about 0.092, or -20.8 dB.
        EXPECT_GT(std::abs(*loudest), 3000) << "peak above -21 dBFS";
        EXPECT_LT(std::abs(*loudest), 32767) << "not clipped";
    }
}
