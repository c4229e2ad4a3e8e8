#pragma once

namespace engine {

// The root of the event handler interfaces. A component gets an event when it implements the
// event's interface and, if it is a behaviour, is active and enabled.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

} // namespace engine
