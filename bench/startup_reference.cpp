// The least a headless start with a screenshot must do: open the offscreen context the game
// draws into and write one PNG of its frame. The start-up benchmark measures the game
// against it.
#include <cstdio>
#include <exception>

#include "engine/platform/OffscreenContext.h"
#include "engine/render/Image.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_reference PICTURE.png\n");
        return 2;
    }
    try {
        engine::OffscreenContext context({720, 1280});
        context.BindFramebuffer();
        context.ReadPixels().WritePng(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
