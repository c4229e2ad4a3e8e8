#pragma once

#include <cstdint>

#include "game/hypercasual/Statistics/LocalTicks.h"

// A local clock that starts at a given tick count and moves on by a fixed step at every
// reading, while it lives.
class FakeLocalTicks {
public:
    explicit FakeLocalTicks(std::int64_t start = 1, std::int64_t step = 0) : now_(start), step_(step)
    {
        Vornik::Statistics::LocalTicks::SetSource([this] {
            ++readings;
            const std::int64_t now = now_;
            now_ += step_;
            return now;
        });
    }
    ~FakeLocalTicks() { Vornik::Statistics::LocalTicks::SetSource(nullptr); }
    FakeLocalTicks(const FakeLocalTicks&) = delete;
    FakeLocalTicks& operator=(const FakeLocalTicks&) = delete;

    int readings = 0;

private:
    std::int64_t now_;
    std::int64_t step_;
};
