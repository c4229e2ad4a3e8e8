#pragma once

namespace engine {

// Work that finishes later (file I/O, resource loads, scene unloads). Routines wait on it.
// Its state changes only on the main thread, so it is read there too.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // 0 to 1; exactly 1 once done.
    virtual float Progress() const = 0;
};

} // namespace engine
