// libFuzzer's entry point; a fuzzer links it with exactly one target.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzTarget::Run run = FuzzTarget::All().at(0).run;
    run({data, size});
    return 0;
}
