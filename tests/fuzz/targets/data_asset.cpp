// Data assets. Contract: DataAsset::Read throws nothing but ContentError; an asset it reads
// writes out as text that reads back and writes out the same again.
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/core/DataAsset.h"
#include "fuzz/FuzzTarget.h"

namespace {

constexpr const char* source = "Fuzz.json";

std::unique_ptr<engine::DataAsset> Read(std::string_view text)
{
    return engine::DataAsset::Read(text, source, &engine::Resources::Assets());
}

void Run(std::span<const std::uint8_t> input)
{
    std::unique_ptr<engine::DataAsset> asset;
    try {
        asset = Read({reinterpret_cast<const char*>(input.data()), input.size()});
    } catch (const engine::ContentError&) {
        return;
    }
    const std::string written = asset->Write(source, &engine::Resources::Assets());
    FuzzTarget::Check(Read(written)->Write(source, &engine::Resources::Assets()) == written,
                      "a data asset writes out as it reads back");
}

const FuzzTarget::Registration registration("data_asset", Run);

} // namespace
