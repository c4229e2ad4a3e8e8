#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineRecord;
}

// Refers to a started routine; empty when the start was refused. Copies refer to the
// same routine. Awaiting a handle waits until that routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> record) : record_(std::move(record)) {}

    // Started, and neither finished nor stopped.
    bool IsRunning() const;
    // Stops the routine: it runs no more code and its frame is destroyed.
    void Stop() const;

    std::shared_ptr<detail::RoutineRecord> Record() const { return record_.lock(); }

private:
    std::weak_ptr<detail::RoutineRecord> record_;
};

} // namespace engine
