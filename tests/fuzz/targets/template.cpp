// Templates. Contract: Template::Read throws nothing but ContentError; a template it reads
// writes out as text that reads back and writes out the same again, and so does a live clone.
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "fuzz/FuzzTarget.h"

namespace {

constexpr const char* source = "Fuzz.json";

std::unique_ptr<engine::Template> Read(std::string_view text)
{
    return engine::Template::Read(text, source, &engine::Resources::Assets());
}

std::string Write(const engine::GameObject& root)
{
    return engine::Template::Write(root, source, &engine::Resources::Assets());
}

void Run(std::span<const std::uint8_t> input)
{
    std::unique_ptr<engine::Template> loaded;
    try {
        loaded = Read({reinterpret_cast<const char*>(input.data()), input.size()});
    } catch (const engine::ContentError&) {
        return;
    }
    const std::string written = Write(loaded->Root());
    FuzzTarget::Check(Write(Read(written)->Root()) == written, "a template writes out as it reads back");
    engine::GameObject* clone = engine::Instantiate(*loaded);
    clone->SetName(loaded->Root().Name());
    FuzzTarget::Check(Write(*clone) == written, "a clone writes out as its template");
    engine::DestroyImmediate(clone);
}

const FuzzTarget::Registration registration("template", Run);

} // namespace
