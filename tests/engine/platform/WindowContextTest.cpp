/*
 * Checks that opening a window with no display throws a runtime error that names the cause. The
 * test needs no particular machine, because a guard object removes the display variables from the
 * environment for its lifetime.
 */
#include "engine/platform/WindowContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Hides the variables SDL finds a display through, and puts them back afterwards.
class NoDisplay {
public:
    NoDisplay()
    {
        for (Saved& variable : saved_) {
            // A variable that was not set leaves value empty, which tells the destructor to leave
            // it unset. The text is copied because unsetenv may invalidate the pointer.
            if (const char* value = std::getenv(variable.name)) {
                variable.value = value;
            }
            unsetenv(variable.name);
        }
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;
    ~NoDisplay()
    {
        for (const Saved& variable : saved_) {
            if (variable.value) {
                setenv(variable.name, variable.value->c_str(), 1);
            }
        }
    }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved_[3] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}};
};

TEST(WindowContext, WithoutADisplayFailsSayingSo)
{
    // Lives outside the try block, so the variables stay hidden until the message has been
    // checked.
    const NoDisplay noDisplay;
    try {
        WindowContext window("Penmarrow");
        FAIL() << "a window opened without a display";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("cannot open a window: no display"))
            << error.what();
    }
}

} // namespace
} // namespace engine
