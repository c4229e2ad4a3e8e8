#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::test {

// What a run of the built penmarrow executable gave back.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Runs `env [environment] [launcher] program arguments` through the shell, with the
    // leak suppressions and the single-threaded rasteriser the tests use; environment holds
    // env's own options, such as -u NAME. The program is the build tree's penmarrow unless given.
    static ProgramRun Of(const std::string& arguments, const std::string& environment = "",
                         const std::string& launcher = "", const std::string& program = PENMARROW_BUILD_DIR "/penmarrow")
    {
        const std::string stem = testing::TempDir() + "penmarrow_run_" + std::to_string(getpid());
        const std::string command = "env " + environment +
                                    " LSAN_OPTIONS=suppressions=" PENMARROW_TESTS_DIR "/lsan.supp LP_NUM_THREADS=0 " +
                                    launcher + " " + program + " " + arguments + " >" + stem +
                                    ".out 2>" + stem + ".err";
        const int status = std::system(command.c_str());
        ProgramRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Slurp(stem + ".out");
        run.err = Slurp(stem + ".err");
        return run;
    }

private:
    static std::string Slurp(const std::string& path)
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        std::filesystem::remove(path);
        return text.str();
    }
};

// The shell words that hide every way SDL finds a display.
inline const char* const kWithoutDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

} // namespace engine::test
