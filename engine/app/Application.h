#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptedPointerEvent.h"
#include "engine/core/Event.h"
#include "engine/time/FrameLoop.h"

namespace engine {

// The running program: its edition and options, the frame loop and the main loop.
// Creating it seeds the random generators and sets the local clock for its edition.
class Application {
public:
    explicit Application(AppOptions options, InputScript input = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The executable: parse the arguments, run; 0 when done, 1 on a fatal error (logged),
    // 2 on bad arguments (explained on err).
    static int Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // Runs the frames asked for (without --frames, for ever); then prints the state hash
    // on out when asked.
    void Run(std::ostream& out);

    const AppOptions& Options() const { return options_; }
    FrameLoop& Loop() { return loop_; }
    // Raised in the input stage for each scripted pointer event of the frame.
    Event<const ScriptedPointerEvent&>& ScriptedPointerHook() { return scriptedPointer_; }

    // For game code: the application running now (the most recent one alive), or null.
    static Application* Current();
    static bool IsPlayable();
    // Raised when the system runs short of memory.
    static Event<>& LowMemory();

private:
    void RunFrame();
    void DeliverScriptedInput();
    void PaceToTargetFrameRate();

    AppOptions options_;
    InputScript input_;
    FrameLoop loop_;
    Event<const ScriptedPointerEvent&> scriptedPointer_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastFrame_;
};

} // namespace engine
