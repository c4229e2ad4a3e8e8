#pragma once

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const = 0;
};

} // namespace engine
