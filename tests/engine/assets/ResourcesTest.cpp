/*
 * Checks the resource cache from loading to release: synchronous and asynchronous loads, the
 * errors for bad requests, and which assets an unload frees. The fixture copies a folder of files
 * into a temporary assets root, adds a picture and a sound, and captures the log. Asynchronous
 * work is finished by PumpAsync, which a game calls once a frame, so the tests pump by hand.
 * Shared pointers keep an asset alive, while a Ref made from a raw pointer only tells whether it
 * still lives.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"

namespace ResourcesTesting {

// A component with references to other assets, so that loading a template also has to load what
// its fields name.
class Sign : public engine::Component {
public:
    engine::Ref<engine::TextAsset> _caption;
    engine::Ref<engine::Object> _self;

    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("_caption", _caption);
        v.Field("_self", _self);
    }
};

// A data asset with plain values and a reference to a texture. It shows that the contents are read
// and that freeing the table frees its picture too.
class SpeedTable : public engine::DataAsset {
public:
    std::vector<float> speeds;
    engine::Ref<engine::Texture> _picture;

    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("speeds", speeds);
        v.Field("_picture", _picture);
    }
};

// Has no fields; it is a registered data asset type to ask for when the file holds a different
// one.
class OtherTable : public engine::DataAsset {};

} // namespace ResourcesTesting

PENMARROW_REGISTER_COMPONENT(ResourcesTesting::Sign);
PENMARROW_REGISTER_DATA_ASSET(ResourcesTesting::SpeedTable);
PENMARROW_REGISTER_DATA_ASSET(ResourcesTesting::OtherTable);

using engine::Object;
using engine::Resources;

namespace {

class ResourcesTest : public testing::Test {
protected:
    ResourcesTest()
    {
        // Red and blue sit on one diagonal and the check reads both places, so a picture loaded
        // upside down or mirrored would be noticed.
        engine::Image checker(2, 2);
        checker.Set(0, 0, {255, 0, 0, 255});
        checker.Set(1, 1, {0, 0, 255, 255});
        std::filesystem::create_directories(root_.Path() / "Resources/Pictures");
        checker.WritePng(root_.Path() / "Resources/Pictures/checker.png");
        // A quarter of a second at 8000 samples a second gives the 2000 samples that the clip's
        // check expects.
        root_.Write("Resources/Sounds/beep.wav", wavbytes::PcmWav(1, 8000, wavbytes::Sine(440, 8000, 0.25)));
    }

    // Pumps as the frame loop does until the request is done.
    static void PumpUntilDone(const engine::AsyncOperation& operation)
    {
        // A load that never finishes fails after ten seconds instead of hanging the run. The
        // steady clock is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!operation.IsDone() && std::chrono::steady_clock::now() < deadline) {
            // Gives work outside this thread time to go on between pumps.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Resources::PumpAsync();
        }
        ASSERT_TRUE(operation.IsDone());
    }

    // One pump is enough for a release, so there is no waiting loop as for loads. Assets still
    // held by a shared pointer or a request in the test stay alive.
    static void ReleaseUnused()
    {
        const auto release = Resources::UnloadUnusedAssets();
        Resources::PumpAsync();
        ASSERT_TRUE(release->IsDone());
    }

    // Searches all captured errors, so the wanted one need not be the first. On a miss it adds a
    // failure that shows the first error, which says more than the caller's plain false.
    bool Logged(const std::string& text) const
    {
        for (const std::string& error : log_.errors) {
            if (error.find(text) != std::string::npos) {
                return true;
            }
        }
        ADD_FAILURE() << "no error says: " << text << (log_.errors.empty() ? "" : "; the first: " + log_.errors[0]);
        return false;
    }

    TemporaryAssetsRoot root_{std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/assets/fixtures"};
    engine::test::LogCapture log_;
};

// One kind of resource, run through the same steps as the others by the first test.
struct KindCase {
    const char* path;
    engine::AssetType type;
    // Checks the contents of what was loaded.
    std::function<void(const Object&)> check;
};

// The casts are to references, so an asset of the wrong class throws and fails the test instead of
// giving a null pointer to read through. The checks run twice for each kind, on the first load and
// on the reload, so they must not change the asset.
const KindCase kindCases[] = {
    {"Notes/greeting", engine::AssetType::Of<engine::TextAsset>(),
     [](const Object& asset) {
         const auto& text = dynamic_cast<const engine::TextAsset&>(asset);
         EXPECT_EQ("hello\n", text.Text());
         EXPECT_EQ("greeting", text.Name());
     }},
    {"Pictures/checker", engine::AssetType::Of<engine::Texture>(),
     [](const Object& asset) {
         const auto& texture = dynamic_cast<const engine::Texture&>(asset);
         EXPECT_EQ(2, texture.Width());
         EXPECT_EQ((engine::Image::Pixel{255, 0, 0, 255}), texture.Pixels().At(0, 0));
         EXPECT_EQ((engine::Image::Pixel{0, 0, 255, 255}), texture.Pixels().At(1, 1));
         EXPECT_EQ("checker", texture.name);
     }},
    {"Sounds/beep", engine::AssetType::Of<engine::AudioClip>(),
     [](const Object& asset) {
         const auto& clip = dynamic_cast<const engine::AudioClip&>(asset);
         EXPECT_EQ(engine::AudioLoadState::Loaded, clip.LoadState());
         EXPECT_EQ(2000, clip.Samples());
         EXPECT_EQ("beep", clip.Name());
     }},
    {"Levels/Ring", engine::AssetType::Of<engine::Template>(),
     [](const Object& asset) {
         const engine::GameObject& root = dynamic_cast<const engine::Template&>(asset).Root();
         EXPECT_EQ("Ring", root.Name());
         EXPECT_EQ(2.0f, root.GetTransform()->LocalPosition().y);
         EXPECT_NE(nullptr, root.GetTransform()->Find("Post"));
         const auto* sign = root.GetComponent<ResourcesTesting::Sign>();
         ASSERT_NE(nullptr, sign);
         ASSERT_TRUE(sign->_caption.IsAlive());
         EXPECT_EQ("hello\n", sign->_caption->Text());
     }},
    {"Tables/Speeds", engine::AssetType::Of<ResourcesTesting::SpeedTable>(),
     [](const Object& asset) {
         const auto& table = dynamic_cast<const ResourcesTesting::SpeedTable&>(asset);
         EXPECT_EQ((std::vector<float>{1.5f, 3.0f}), table.speeds);
         ASSERT_TRUE(table._picture.IsAlive());
         EXPECT_EQ(2, table._picture->Width());
     }},
};

} // namespace

TEST_F(ResourcesTest, LoadsEachKindAsynchronouslyAndSynchronouslyIntoOneCache)
{
    for (const KindCase& kind : kindCases) {
        SCOPED_TRACE(kind.path);
        auto first = Resources::LoadAsync(kind.path, kind.type);
        // Asked for before the first has finished, so the second request has to join the load in
        // progress and not start its own.
        auto second = Resources::LoadAsync(kind.path, kind.type);
        EXPECT_FALSE(first->IsDone());
        EXPECT_EQ(0.0f, first->Progress());
        PumpUntilDone(*first);
        // Only the first request was waited for. The second must be done at the same time and,
        // below, hold the same object.
        ASSERT_TRUE(second->IsDone());
        ASSERT_NE(nullptr, first->Asset());
        kind.check(*first->Asset());
        EXPECT_EQ(1.0f, first->Progress());
        EXPECT_EQ(first->Asset(), second->Asset());
        // The synchronous load, typed or as a plain Object, finds the object that the asynchronous
        // one cached.
        EXPECT_EQ(first->Asset(), Resources::Load(kind.path, kind.type));
        EXPECT_EQ(first->Asset(), Resources::Load<Object>(kind.path));
        auto cached = Resources::LoadAsync(kind.path, kind.type);
        // A cached asset needs no pump, in contrast to the first request, which was not done right
        // after the call.
        EXPECT_TRUE(cached->IsDone());
        EXPECT_EQ(first->Asset(), cached->Asset());

        // Once freed, the next load reads the file again.
        const engine::Ref<Object> old(first->Asset().get());
        // A request holds its asset, so all three must go before the release; one left over would
        // keep the object alive. The Ref above does not hold it.
        first.reset();
        second.reset();
        cached.reset();
        ReleaseUnused();
        EXPECT_FALSE(old.IsAlive());
        // This returns a new object, since the old one is gone, and its contents must pass the
        // same check.
        const std::shared_ptr<Object> reloaded = Resources::Load(kind.path, kind.type);
        ASSERT_NE(nullptr, reloaded);
        kind.check(*reloaded);
    }
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(ResourcesTest, AnUntypedRequestTellsWhatKindOfAssetItFound)
{
    const auto request = Resources::LoadAsync("Notes/greeting");
    PumpUntilDone(*request);
    // The request was made without a type, so the caller finds the kind by asking: the right class
    // gives the asset, another gives null.
    EXPECT_NE(nullptr, request->AssetAs<engine::TextAsset>());
    EXPECT_EQ(nullptr, request->AssetAs<engine::AudioClip>());
}

TEST_F(ResourcesTest, WhatCannotBeLoadedGivesNullAndALoggedErrorNamingIt)
{
    struct Case {
        const char* path;
        engine::AssetType type;
        const char* error;
    };
    // The failures fall into groups: no such file, a file of another kind, broken contents, a type
    // that is no resource at all, and paths refused by their form. A backslash or a drive letter
    // is refused on any platform. The last case is a template that leads back to itself, which has
    // to end in an error and not in endless loading.
    const Case cases[] = {
        {"Notes/absent", engine::AssetType::Of<engine::TextAsset>(), "there is no resource \"Notes/absent\""},
        {"Notes/greeting", engine::AssetType::Of<engine::AudioClip>(),
         "\"Notes/greeting\" is a text asset, not a engine::AudioClip"},
        {"Pictures/broken", engine::AssetType::Of<engine::Texture>(), "cannot load Resources/Pictures/broken.png"},
        {"Notes/greeting", engine::AssetType::Of<engine::Ref<Object>>(), "no kind of resource is a engine::Ref"},
        {"../secret", engine::AssetType::Of<engine::TextAsset>(), "refused the path \"../secret\""},
        {"Notes/../../secret", engine::AssetType::Of<engine::TextAsset>(), "refused the path"},
        {"/etc/hostname", engine::AssetType::Of<Object>(), "it is absolute"},
        {"Notes//greeting", engine::AssetType::Of<Object>(), "empty name"},
        {"Notes\\greeting", engine::AssetType::Of<Object>(), "refused the path"},
        {"C:/secret", engine::AssetType::Of<Object>(), "refused the path"},
        {"", engine::AssetType::Of<Object>(), "it is empty"},
        {"Tables/Speeds", engine::AssetType::Of<ResourcesTesting::OtherTable>(),
         "\"Tables/Speeds\" is a ResourcesTesting::SpeedTable, not a ResourcesTesting::OtherTable"},
        {"Levels/Loop", engine::AssetType::Of<Object>(), "Levels/Loop.json refers to itself"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        log_.errors.clear();
        EXPECT_EQ(nullptr, Resources::Load(each.path, each.type));
        EXPECT_TRUE(Logged(each.error));
        // Cleared again between the two loads, so the asynchronous one must log the error itself.
        // A failure is therefore reported anew each time it is asked for.
        log_.errors.clear();
        const auto request = Resources::LoadAsync(each.path, each.type);
        PumpUntilDone(*request);
        EXPECT_EQ(nullptr, request->Asset());
        EXPECT_TRUE(Logged(each.error));
    }
}

TEST_F(ResourcesTest, UnloadingUnusedAssetsOnALaterFrameFreesOnlyThoseNothingElseHolds)
{
    // This shared pointer is what protects the text asset from the release below.
    const std::shared_ptr<engine::TextAsset> held = Resources::Load<engine::TextAsset>("Notes/greeting");
    // The pointer that Load returns is a temporary and dies at the end of the statement, so from
    // here on the cache alone keeps the clip alive.
    const engine::Ref<engine::AudioClip> referenced(Resources::Load<engine::AudioClip>("Sounds/beep").get());
    ASSERT_TRUE(referenced.IsAlive());

    const auto release = Resources::UnloadUnusedAssets();
    // The call itself frees nothing. Until the next pump the clip can still be used, so code later
    // in the same frame does not lose it.
    EXPECT_FALSE(release->IsDone());
    EXPECT_TRUE(referenced.IsAlive());
    Resources::PumpAsync();
    EXPECT_TRUE(release->IsDone());
    EXPECT_EQ(1.0f, release->Progress());
    EXPECT_FALSE(referenced.IsAlive());
    // An asset that survives the release also stays in the cache, so loading it gives the same
    // object.
    EXPECT_EQ(held, Resources::Load<engine::TextAsset>("Notes/greeting"));

    // Freeing an asset lets go of the assets it held, in the same release.
    const engine::Ref<ResourcesTesting::SpeedTable> table(Resources::Load<ResourcesTesting::SpeedTable>("Tables/Speeds").get());
    ASSERT_TRUE(table.IsAlive());
    // Copied out while the table lives, since its field cannot be read once the table is freed.
    const engine::Ref<engine::Texture> picture = table->_picture;
    ASSERT_TRUE(picture.IsAlive());
    // A single release has to free both. The picture becomes unused only when the table goes, so
    // looking once for unheld assets would not be enough.
    ReleaseUnused();
    EXPECT_FALSE(table.IsAlive());
    EXPECT_FALSE(picture.IsAlive());

    // Unloading one asset only lets the cache forget it; its holder keeps it.
    const engine::Ref<engine::TextAsset> forgotten(held.get());
    Resources::UnloadAsset(held.get());
    EXPECT_TRUE(forgotten.IsAlive());
    // The cache has no entry left, so the file is read into a second object. The first still lives
    // through held, so the two addresses cannot be the same by chance.
    EXPECT_NE(held, Resources::Load<engine::TextAsset>("Notes/greeting"));
}
