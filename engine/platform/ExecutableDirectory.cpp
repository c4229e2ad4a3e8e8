/*
 * Asks SDL for the folder and turns a null answer into an exception with SDL's error text.
 */
#include "engine/platform/ExecutableDirectory.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

std::filesystem::path ExecutableDirectory::Path()
{
    // SDL's string must go back through SDL_free; the path copies it first.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    if (base == nullptr) {
        throw std::runtime_error(std::string("cannot find the executable's folder: ") + SDL_GetError());
    }
    return std::filesystem::path(base.get());
}

} // namespace engine
