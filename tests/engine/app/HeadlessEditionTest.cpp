/*
 * Runs the headless edition and checks the pictures it saves, how often it draws, and that it
 * needs no display. Two tests build a scene by hand around an Application in this process and call
 * Run, so they can hook into the frames. One goes through Application::Main for its exit code, and
 * the last starts the built executable with the display variables removed. They share one picture
 * path, which is deleted after each test.
 */
#include "engine/app/Application.h"
#include "engine/app/ProgramRun.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BareContentRoot.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Image.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSceneTest.h"
#include "engine/time/Time.h"

namespace engine::test {
namespace {

// Goes at the end of the frame it is told, so only a picture of that frame shows it.
class DestroyedOnFrame : public Behaviour {
public:
    std::int64_t frame = 0;

protected:
    void Update() override
    {
        // Destroy leaves the object in place until the frame ends, so it is still drawn if the
        // picture is taken within this frame.
        if (Time::FrameCount() == frame) {
            Destroy(GetGameObject());
        }
    }
};

class HeadlessEdition : public SceneObjectsTest {
protected:
    void TearDown() override
    {
        // Removing a file that does not exist is no error, so tests that save no picture pass
        // through here too.
        std::filesystem::remove(picture_);
        SceneObjectsTest::TearDown();
    }

    // The process id keeps test processes running at the same time from writing to the same file.
    const std::string picture_ = testing::TempDir() + "penmarrow_headless_shot_" + std::to_string(getpid()) + ".png";
};

TEST_F(HeadlessEdition, ScreenshotIsTheLastFrameAtTheAskedSizeWithoutTouchingADisplay)
{
    // Something earlier in this process may have started SDL video already, so the check at the
    // end applies only if it was down here.
    const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    Application application(CommandLine::Parse(
        {"--headless", "--frames", "3", "--width", "96", "--height", "64", "--screenshot", picture_}));
    Camera* camera = AddCamera("Camera", {0, 0, -3}, Quaternion::identity);
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    auto orange = std::make_shared<Material>("Unlit/Color");
    orange->SetColor("_Color", {1.0f, 0.8f, 0.0f, 1.0f});
    MeshRenderer* cube = AddMeshObject("Cube", PrimitiveMesh::Cube(), orange, Vector3::zero);
    // Frame 3 is the last of the three asked for. A picture taken after that frame's clean-up
    // would show the background where the cube was.
    cube->GetGameObject()->AddComponent<DestroyedOnFrame>()->frame = 3;

    std::ostringstream out;
    application.Run(out);

    EXPECT_EQ(96, DeviceInfo::Current().ScreenWidth());
    EXPECT_EQ(64, DeviceInfo::Current().ScreenHeight());
    const Image image = Image::ReadPng(picture_);
    ASSERT_EQ(96, image.Width());
    ASSERT_EQ(64, image.Height());
    // The corner shows the background: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153.
    EXPECT_EQ((Image::Pixel{51, 102, 153, 255}), image.At(0, 0));
    // The middle of the 96 by 64 picture shows the cube: 1.0, 0.8 and 0 times 255 give 255, 204
    // and 0.
    EXPECT_EQ((Image::Pixel{255, 204, 0, 255}), image.At(48, 32));
    if (!videoWasUp) {
        EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    }
}

TEST_F(HeadlessEdition, DrawsEveryFrameOffscreenOnlyWhenAskedAndStillSavesTheLastOne)
{
    struct Case {
        std::vector<std::string> arguments;
        int framesDrawn;
    };
    // Without --render-every-frame or a screenshot nothing is drawn. With both, the count stays at
    // 3 rather than 4, so saving the picture must not add a drawing of its own.
    const Case cases[] = {
        {{"--headless", "--frames", "3", "--width", "16", "--height", "16"}, 0},
        {{"--headless", "--frames", "3", "--width", "16", "--height", "16", "--render-every-frame"}, 3},
        {{"--headless", "--frames", "3", "--width", "16", "--height", "16", "--render-every-frame", "--screenshot",
          picture_},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        Application application(CommandLine::Parse(c.arguments));
        Camera* camera = AddCamera("Camera", {0, 0, -3}, Quaternion::identity);
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
        int drawn = 0;
        // With one camera in the scene, each drawn frame counts once.
        const auto token = Camera::onPostRender().Subscribe([&drawn](Camera*) { ++drawn; });
        std::ostringstream out;
        application.Run(out);
        // The callback refers to this iteration's counter, so it must be gone before the counter
        // goes out of scope.
        Camera::onPostRender().Unsubscribe(token);
        // A camera left behind would also draw in the next case and raise its count.
        DestroyImmediate(camera->GetGameObject());

        EXPECT_EQ(c.framesDrawn, drawn);
        if (!application.Options().screenshotFile.empty()) {
            EXPECT_EQ((Image::Pixel{51, 102, 153, 255}), Image::ReadPng(picture_).At(8, 8));
        }
    }
}

TEST_F(HeadlessEdition, AScreenshotThatCannotBeSavedEndsWithCodeOneSayingWhy)
{
    std::ostringstream out;
    std::ostringstream err;
    const BareContentRoot bare;
    // The reason for the failure is looked for in the log, not in the err stream handed to Main.
    LogCapture log;
    // The arguments themselves are valid, so this ends with 1, unlike a bad command line, which
    // ends with 2.
    EXPECT_EQ(1, Application::Main({"--headless", "--assets", bare.Path().string(), "--frames", "1", "--width", "8",
                                    "--height", "8", "--screenshot", "/nonexistent/shot.png"},
                                   out, err));
    // This must stop the test when it fails, because the next lines read errors[0].
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("cannot write image /nonexistent/shot.png: ")) << log.errors[0];
    EXPECT_NE(std::string::npos, log.errors[0].find("No such file or directory")) << log.errors[0];
}

TEST_F(HeadlessEdition, RunsAndSavesItsPictureWithNoDisplayInTheEnvironment)
{
    const BareContentRoot bare;
    const ProgramRun run = ProgramRun::Of(
        bare.Option() + " --headless --frames 5 --width 40 --height 30 --state-hash --screenshot " + picture_,
        kWithoutDisplay);

    ASSERT_EQ(0, run.exitCode) << run.err;
    // A passing run writes nothing here, so even a warning about the missing display fails the
    // test.
    EXPECT_EQ("", run.err);
    // The length is checked exactly, so any other text printed beside the state hash fails.
    EXPECT_EQ(17u, run.out.size()) << run.out;
    const Image image = Image::ReadPng(picture_);
    EXPECT_EQ(40, image.Width());
    EXPECT_EQ(30, image.Height());
}

} // namespace
} // namespace engine::test
