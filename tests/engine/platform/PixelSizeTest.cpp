#include "engine/platform/PixelSize.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PixelSize, ScalesDownToFitKeepingTheAspect)
{
    struct Case {
        PixelSize size;
        PixelSize bounds;
        PixelSize expected;
    };
    const Case cases[] = {
        {{720, 1280}, {1920, 1080}, {607, 1080}}, // too tall: height reaches the bound
        {{720, 1280}, {600, 2000}, {600, 1066}},  // too wide: width reaches the bound
        {{720, 1280}, {360, 600}, {337, 600}},    // both: the tighter side wins
        {{720, 1280}, {720, 1280}, {720, 1280}},  // exactly fits
        {{720, 1280}, {3840, 2160}, {720, 1280}}, // room to spare: never scaled up
        {{1, 1000}, {1000, 10}, {1, 10}},         // never shrinks a side to nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, c.size.ScaledDownToFit(c.bounds))
            << c.size.width << "x" << c.size.height << " in " << c.bounds.width << "x" << c.bounds.height;
    }
}

} // namespace
} // namespace engine
