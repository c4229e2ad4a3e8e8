// libFuzzer's entry points; a fuzzer links them with exactly one target.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Loaders log every refusal; at thousands of inputs a second that is only noise.
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzTarget::Run run = FuzzTarget::All().at(0).run;
    run({data, size});
    return 0;
}
