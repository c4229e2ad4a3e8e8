#pragma once

namespace engine {

// An event: the handler interface that receives it, its member function, and the type of
// data it takes.
template <class Handler, class Data>
struct EventFunction {
    void (Handler::*method)(Data&);
};

} // namespace engine
