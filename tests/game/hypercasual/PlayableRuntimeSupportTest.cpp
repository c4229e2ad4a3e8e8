/*
 * Checks how vectors and rotations are turned into text for a given number format, and which
 * formats are refused. The accepted cases run under a German numeric locale, whose decimal mark is
 * a comma, while the expected texts keep the point.
 */
#include "game/hypercasual/PlayableRuntimeSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace {

TEST(PlayableRuntimeSupportTest, FormatsEachComponentWithTheNumberFormat)
{
    struct Case {
        std::string format;
        std::string vector2;
        std::string vector3;
        std::string rotation;
    };
    // An empty format gives the short form without padding, "F" alone means two decimals, and "F0"
    // rounds: 0.75 becomes 1 and -1.3 becomes -1.
    const Case cases[] = {
        {"", "(0.1, -2)", "(0.1, -2, 1234567)", "(0, 0.75, -1.3, 1)"},
        {"F2", "(0.10, -2.00)", "(0.10, -2.00, 1234567.00)", "(0.00, 0.75, -1.30, 1.00)"},
        {"F0", "(0, -2)", "(0, -2, 1234567)", "(0, 1, -1, 1)"},
        {"F", "(0.10, -2.00)", "(0.10, -2.00, 1234567.00)", "(0.00, 0.75, -1.30, 1.00)"},
    };
    // The process's locale must not change the decimal mark.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the next setlocale call may overwrite the string behind the pointer.
    const std::string savedLocale = saved != nullptr ? saved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(PlayableRuntimeSupport::ToString(engine::Vector2{0.1f, -2.0f}, c.format), c.vector2);
        EXPECT_EQ(PlayableRuntimeSupport::ToString(engine::Vector3{0.1f, -2.0f, 1234567.0f}, c.format), c.vector3);
        EXPECT_EQ(PlayableRuntimeSupport::ToString(engine::Quaternion{0.0f, 0.75f, -1.3f, 1.0f}, c.format),
                  c.rotation);
    }
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_NUMERIC, savedLocale.c_str());
}

TEST(PlayableRuntimeSupportTest, RefusesOtherFormats)
{
    for (const char* format : {"N2", "Fx", "F-1"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(PlayableRuntimeSupport::ToString(engine::Vector2{}, format), std::invalid_argument);
    }
}

} // namespace
