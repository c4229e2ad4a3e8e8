/*
 * Carries one run of the program from arguments to exit code. Main parses the options, builds an
 * Application, applies the settings, loads the scene and runs the loop. The constructor sets
 * process-wide state such as content roots, clock and random seed, and hooks input, physics,
 * animation and drawing into loop_; RunFrame then just works out the frame's times and lets the
 * hooks do the work. Headless runs take those times from the options, desktop runs from the steady
 * clock.
 */
#include "engine/app/Application.h"

#include <malloc.h>
#include <exception>
#include <stdexcept>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/app/ProjectSettings.h"
#include "engine/app/StateHash.h"
#include "engine/app/UsageError.h"
#include "engine/app/WindowUnavailableError.h"
#include "engine/assets/ContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/UIFrame.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::vector<Application*>& Alive()
{
    // Built at first use and shared by the constructor, the destructor and Current. The newest
    // application is at the back.
    static std::vector<Application*> alive;
    return alive;
}

// The desktop loop's pace when the game sets no target frame rate.
constexpr int kDefaultFrameRate = 60;

bool IsHeadless(const AppOptions& options) { return options.edition == Edition::Headless; }

// A path must name one file across the roots, so the game refuses to start otherwise.
void UseContentRoots(const AppOptions& options)
{
    if (!options.assetsDir.empty()) {
        ContentRoots::SetAuthored(options.assetsDir);
    }
    // Checked after the override above, so the roots compared are the ones this run will use.
    const std::vector<std::string> conflicts = ContentRoots::Conflicts();
    if (!conflicts.empty()) {
        std::string message = "cannot start: a file may lie in only one content root";
        for (const std::string& conflict : conflicts) {
            message += "\n  " + conflict;
        }
        throw std::runtime_error(message);
    }
    DeviceInfo::Current().SetStreamingAssetsPath(ContentRoots::Authored());
}

std::unique_ptr<DesktopWindow> OpenWindowFor(const AppOptions& options)
{
    return IsHeadless(options) ? nullptr : std::make_unique<DesktopWindow>(PixelSize{options.width, options.height});
}

// Each level load frees the last level's large blocks; with a fixed threshold they go back to
// the system rather than staying in the heap, so resident memory follows what the game holds.
void ReturnLargeFreedBlocksToTheSystem()
{
    // Setting the threshold at all is what matters: glibc then stops raising it by itself when
    // large blocks are freed.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void SaveOffscreenPicture(PixelSize size, const std::string& path)
{
    // The context is declared first so that it outlives the pipeline drawing into it.
    OffscreenContext context(size);
    RenderPipeline pipeline;
    pipeline.RenderFrameToImage(context).WritePng(path);
}

} // namespace

// The initialisers read options_, not the parameter, which has been moved from by then. Members
// are built in the header's order, so options_ has to stay declared before window_ and audio_.
Application::Application(AppOptions options, ScriptedInput input)
    : options_(std::move(options)),
      window_(OpenWindowFor(options_)),
      audio_(IsHeadless(options_) ? AudioOutput::Kind::Silent : AudioOutput::Kind::Device),
      started_(std::chrono::steady_clock::now()),
      lastFrame_(started_)
{
    ReturnLargeFreedBlocksToTheSystem();
    // This can throw, and a constructor that throws does not get its destructor run. It therefore
    // comes before the application joins Alive, where its pointer would be left dangling.
    UseContentRoots(options_);
    Alive().push_back(this);
    AudioSystem::SetOutput(&audio_);
    Random::InitState(options_.seed);
    if (!options_.dataDir.empty()) {
        DeviceInfo::Current().SetDataPath(options_.dataDir);
    }
    // Both branches set the clock and the separators, so neither keeps what an earlier application
    // in the process chose. The headless values come from the options or are fixed, not read from
    // the machine.
    if (IsHeadless(options_)) {
        LocalClock::UseStartMoment(options_.clockStart);
        DeviceInfo::Current().SetScreenSize(options_.width, options_.height);
        NumberFormat::SetSeparators({});
    } else {
        LocalClock::UseSystemClock();
        NumberFormat::UseSystemSeparators();
    }
    if (input.FeedsTouches()) {
        DeviceInfo::Current().SetTouchSupported(true);
    }
    Input::SetScript(std::move(input));
    // The hooks hold this object's address. They live in loop_, a member, and copying is deleted,
    // so the address stays right for as long as they exist.
    loop_.InputHook().Subscribe([this] { BeginFrameServices(); });
    PhysicsScene::FollowSceneLoading();
    loop_.SimulationHook().Subscribe(&Physics::AutoSimulationStep);
    // The 2D step has no switch of its own here: it follows the 3D AutoSimulation setting.
    loop_.SimulationHook().Subscribe([](float step) {
        if (Physics::AutoSimulation()) {
            Physics2D::Simulate(step);
        }
    });
    loop_.AnimationHook().Subscribe([] { Animator::EvaluateAll(Time::DeltaTime()); });
    loop_.AnimationHook().Subscribe(&ParticleSystem::StepAll);
    loop_.RenderHook().Subscribe([this] { Render(); });
}

Application::~Application()
{
    // Detaches input from the window before the window goes.
    Input::Reset();
    // The services' screen layers are scene objects: they go while the scenes still exist.
    PlatformServices::Reset();
    // The audio system was given the address of audio_, which is destroyed right after this body.
    AudioSystem::SetOutput(nullptr);
    // Erased by value, so applications may go in any order. With A and B alive, destroying B makes
    // A current again.
    std::erase(Alive(), this);
}

int Application::Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // An exception destroys the application before a handler runs, so the handlers must not rely
    // on one. They are tried in order, which is why those with their own message stand before the
    // general one.
    try {
        const AppOptions options = CommandLine::Parse(arguments);
        if (options.help) {
            out << CommandLine::Usage();
            return 0;
        }
        // Loaded before the application exists, so a bad script fails before a window opens.
        ScriptedInput input = options.inputFile.empty() ? ScriptedInput() : InputScript::Load(options.inputFile);
        Application application(options, std::move(input));
        ProjectSettings::LoadAndApply();
        LoadMainScene();
        application.Run(out);
        return 0;
    } catch (const UsageError& error) {
        err << "penmarrow: " << error.what() << "\nRun 'penmarrow --help' for the options.\n";
        return 2;
    } catch (const WindowUnavailableError& error) {
        err << "penmarrow: " << error.what() << "; run with --headless to go without a window\n";
        return 1;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return 1;
    } catch (...) {
        Log::Write(LogType::Exception, "the application stopped on something that is not a std::exception");
        return 1;
    }
}

void Application::LoadMainScene()
{
    if (SceneManager::LoadScene(kMainScene) == nullptr) {
        throw std::runtime_error(std::string("cannot start without the scene \"") + kMainScene + "\"");
    }
}

void Application::Run(std::ostream& out)
{
    // Tested before each frame: --frames 3 runs with done at 0, 1 and 2, and --frames 0 runs
    // nothing but can still print a hash.
    for (std::int64_t done = 0; !ShouldStop(done); ++done) {
        RunFrame();
    }
    // Comes before the hash, so a run whose screenshot failed prints none.
    if (screenshotError_) {
        std::rethrow_exception(screenshotError_);
    }
    if (options_.stateHash) {
        out << StateHash::ToHex(StateHash::OfLiveObjects()) << std::endl;
    }
}

bool Application::ShouldStop(std::int64_t framesDone) const
{
    // Without --frames a headless run has neither condition, and just an exception ends it.
    return (options_.frames && framesDone >= *options_.frames) || (window_ && window_->ShouldClose());
}

void Application::RunFrame()
{
    if (IsHeadless(options_)) {
        // Stored in the member before the loop runs, because BeginFrameServices reads it from
        // inside the input hook.
        frameDelta_ = options_.frameDelta;
        // Multiplied out rather than summed, so rounding does not build up. After two counted
        // frames, --dt 0.5 gives (2 + 1) * 0.5 = 1.5.
        const double realTime = static_cast<double>(loop_.GetClock().FrameCount() + 1) * options_.frameDelta;
        loop_.RunFrame(frameDelta_, realTime);
        return;
    }
    // The wait comes before the clock is read, so the time slept counts in this frame's delta.
    PaceToTargetFrameRate();
    const auto now = std::chrono::steady_clock::now();
    frameDelta_ = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    loop_.RunFrame(frameDelta_, std::chrono::duration<double>(now - started_).count());
}

// Completions (file I/O, resource loads, scene loads and unloads) go last: their callbacks
// are game code, and one that throws ends the stage.
void Application::BeginFrameServices()
{
    if (window_) {
        window_->PumpEventsIntoInput();
    }
    Input::BeginFrame(loop_.GetClock().FrameCount(), static_cast<float>(frameDelta_));
    UIFrame::Step();
    PlatformServices::Step(frameDelta_);
    audio_.Advance(frameDelta_);
    Resources::PumpAsync();
}

void Application::Render()
{
    // The capture takes the place of the ordinary draw, so the last frame does not go through
    // both.
    if (IsLastFrame() && !options_.screenshotFile.empty()) {
        TakeScreenshot();
    } else if (window_) {
        window_->RenderFrame();
    } else if (options_.renderEveryFrame) {
        // offscreen_ is null until OffscreenPipeline() has run. C++17 evaluates the object of a
        // call before its arguments, so the dereference comes after.
        OffscreenPipeline().RenderFrame(*offscreen_);
    }
}

// A failure is kept for Run to report after the loop, so the program does not exit 0.
void Application::TakeScreenshot()
{
    try {
        if (window_) {
            window_->RenderFrameToPng(options_.screenshotFile);
        } else if (options_.renderEveryFrame) {
            OffscreenPipeline().RenderFrameToImage(*offscreen_).WritePng(options_.screenshotFile);
        } else {
            SaveOffscreenPicture({options_.width, options_.height}, options_.screenshotFile);
        }
    } catch (...) {
        // The stored pointer keeps the exception's own type, so Main's handlers see it as it was
        // first thrown.
        screenshotError_ = std::current_exception();
    }
}

RenderPipeline& Application::OffscreenPipeline()
{
    // The pipeline is made last and is the one tested: if making it throws, the next call starts
    // over with both.
    if (!offscreenPipeline_) {
        offscreen_ = std::make_unique<OffscreenContext>(PixelSize{options_.width, options_.height});
        offscreenPipeline_ = std::make_unique<RenderPipeline>();
    }
    return *offscreenPipeline_;
}

// Meant for use inside a frame, when the clock has already counted it: the third frame reads 3.
bool Application::IsLastFrame() { return options_.frames && loop_.GetClock().FrameCount() == *options_.frames; }

void Application::PaceToTargetFrameRate()
{
    // Zero or less means no target. A target of 50 wakes 20 ms after the last frame's start; if
    // that moment has passed, the wait ends at once.
    const int target = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration<double>(1.0 / target));
}

Application* Application::Current() { return Alive().empty() ? nullptr : Alive().back(); }

bool Application::IsPlayable() { return Current() != nullptr && Current()->options_.playable; }

Event<>& Application::LowMemory()
{
    static Event<> lowMemory;
    return lowMemory;
}

} // namespace engine
