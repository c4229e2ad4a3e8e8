#pragma once

#include <chrono>
#include <exception>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/DesktopWindow.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Event.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/FrameLoop.h"

namespace engine {

class OffscreenContext;
class RenderPipeline;

// The running program: its edition and options, the frame loop, the window (desktop) and
// the audio output, and the main loop. Creating it takes --assets as the authored content
// root, refuses to start (throws, naming both files) when a file lies in both content roots,
// seeds the random generators, sets the local clock for its edition and gives Input a fresh
// state fed by `input`.
//
// Each frame, in the input stage: the desktop window's events go to Input; Input begins the
// frame; the platform services deliver their callbacks (PlatformServices); the silent audio
// output moves on by the real frame time; finished asynchronous file requests complete, so
// their callbacks run before the frame's physics steps and Update and see this frame's input.
// In the render stage: the desktop edition draws into its window and presents it; headless
// with --render-every-frame draws into one offscreen context of --width x --height kept for
// the run; on the last frame asked for, --screenshot saves the picture (headless without
// --render-every-frame: drawn into an offscreen context made for it). Headless runs never
// touch a display; the device's screen size is --width x --height.
class Application {
public:
    // Throws WindowUnavailableError when the desktop edition cannot open its window.
    explicit Application(AppOptions options, ScriptedInput input = ScriptedInput());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The executable: parse the arguments, run; 0 when done or the window was closed, 1 on a
    // fatal error (logged) or a window that cannot open (said on err), 2 on bad arguments
    // (explained on err).
    static int Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // The application's persistent scene, which the game starts in.
    static constexpr const char* kMainScene = "MainScene";
    // Loads it as the only scene; throws when it is missing or bad.
    static void LoadMainScene();

    // Runs the frames asked for (without --frames, until the window is closed or for ever);
    // then prints the state hash on out when asked. Throws when the screenshot failed.
    void Run(std::ostream& out);
    // One frame as Run runs them, for callers that time frames or act between them.
    void RunFrame();

    const AppOptions& Options() const { return options_; }
    FrameLoop& Loop() { return loop_; }
    AudioOutput& Audio() { return audio_; }

    // For game code: the application running now (the most recent one alive), or null.
    static Application* Current();
    static bool IsPlayable();
    // Raised when the system runs short of memory.
    static Event<>& LowMemory();

private:
    bool ShouldStop(std::int64_t framesDone) const;
    void BeginFrameServices();
    void Render();
    void TakeScreenshot();
    // The headless run's kept offscreen context and its pipeline, made at first use.
    RenderPipeline& OffscreenPipeline();
    bool IsLastFrame();
    void PaceToTargetFrameRate();

    AppOptions options_;
    FrameLoop loop_;
    // Opened before the audio, so a missing display is reported before any device opens.
    std::unique_ptr<DesktopWindow> window_;
    // Declared in this order so the pipeline goes while its context is still current.
    std::unique_ptr<OffscreenContext> offscreen_;
    std::unique_ptr<RenderPipeline> offscreenPipeline_;
    AudioOutput audio_;
    // The real time of the frame being run.
    double frameDelta_ = 0.0;
    std::exception_ptr screenshotError_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastFrame_;
};

} // namespace engine
