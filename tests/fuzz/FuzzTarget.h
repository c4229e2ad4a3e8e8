#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A loader of outside input driven by arbitrary bytes. A target feeds one input to its
// loader and checks the loader's contract, aborting when it is broken; the error the
// contract allows is caught inside the target, any other escapes and fails. Targets register
// themselves at start-up: a fuzzer links exactly one, the corpus replay test all of them.
struct FuzzTarget {
    using Run = void (*)(std::span<const std::uint8_t> input);

    std::string_view name;
    Run run;

    static const std::vector<FuzzTarget>& All();
    // Aborts, naming the broken contract, unless `holds`.
    static void Check(bool holds, std::string_view contract);

    struct Registration {
        Registration(std::string_view name, Run run);
    };
};
