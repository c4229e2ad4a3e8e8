#include "engine/app/Application.h"

#include <exception>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/StateHash.h"
#include "engine/app/UsageError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::vector<Application*>& Alive()
{
    static std::vector<Application*> alive;
    return alive;
}

// The desktop loop's pace when the game sets no target frame rate.
constexpr int kDefaultFrameRate = 60;

} // namespace

Application::Application(AppOptions options, InputScript input)
    : options_(std::move(options)),
      input_(std::move(input)),
      started_(std::chrono::steady_clock::now()),
      lastFrame_(started_)
{
    Alive().push_back(this);
    Random::InitState(options_.seed);
    if (options_.edition == Edition::Headless) {
        LocalClock::UseStartMoment(options_.clockStart);
    } else {
        LocalClock::UseSystemClock();
    }
    loop_.InputHook().Subscribe([this] { DeliverScriptedInput(); });
}

Application::~Application() { std::erase(Alive(), this); }

int Application::Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    try {
        const AppOptions options = CommandLine::Parse(arguments);
        if (options.help) {
            out << CommandLine::Usage();
            return 0;
        }
        InputScript input = options.inputFile.empty() ? InputScript() : InputScript::Load(options.inputFile);
        Application application(options, std::move(input));
        application.Run(out);
        return 0;
    } catch (const UsageError& error) {
        err << "penmarrow: " << error.what() << "\nRun 'penmarrow --help' for the options.\n";
        return 2;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return 1;
    } catch (...) {
        Log::Write(LogType::Exception, "the application stopped on something that is not a std::exception");
        return 1;
    }
}

void Application::Run(std::ostream& out)
{
    for (std::int64_t done = 0; !options_.frames || done < *options_.frames; ++done) {
        RunFrame();
    }
    if (options_.stateHash) {
        out << StateHash::ToHex(StateHash::OfLiveObjects()) << std::endl;
    }
}

void Application::RunFrame()
{
    if (options_.edition == Edition::Headless) {
        const double realTime = static_cast<double>(loop_.GetClock().FrameCount() + 1) * options_.frameDelta;
        loop_.RunFrame(options_.frameDelta, realTime);
        return;
    }
    PaceToTargetFrameRate();
    const auto now = std::chrono::steady_clock::now();
    const double delta = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    loop_.RunFrame(delta, std::chrono::duration<double>(now - started_).count());
}

void Application::PaceToTargetFrameRate()
{
    const int target = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration<double>(1.0 / target));
}

void Application::DeliverScriptedInput()
{
    for (const ScriptedPointerEvent& event : input_.EventsOfFrame(loop_.GetClock().FrameCount())) {
        scriptedPointer_.Raise(event);
    }
}

Application* Application::Current() { return Alive().empty() ? nullptr : Alive().back(); }

bool Application::IsPlayable() { return Current() != nullptr && Current()->options_.playable; }

Event<>& Application::LowMemory()
{
    static Event<> lowMemory;
    return lowMemory;
}

} // namespace engine
