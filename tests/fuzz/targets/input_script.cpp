// The headless edition's --input script. Contract: InputScript::Parse throws nothing but
// UsageError.
#include <string>

#include "engine/app/InputScript.h"
#include "engine/app/UsageError.h"
#include "fuzz/FuzzTarget.h"

namespace {

void Run(std::span<const std::uint8_t> input)
{
    try {
        engine::InputScript::Parse({reinterpret_cast<const char*>(input.data()), input.size()}, "fuzz.json");
    } catch (const engine::UsageError&) {
    }
}

const FuzzTarget::Registration registration("input_script", Run);

} // namespace
