#pragma once

namespace engine {

// One visitor made of several lambdas, for std::visit.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace engine
