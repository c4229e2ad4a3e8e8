#pragma once

namespace engine {

// A component that sets rectangles: its own or its children's. Called parents before
// children, all horizontal work before any vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace engine
