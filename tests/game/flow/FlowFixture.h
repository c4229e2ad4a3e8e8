#pragma once

#include <filesystem>
#include <memory>

#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace FlowTesting {

// A level part that holds a template, as spawners and coins do.
class Spawner : public engine::Behaviour {
public:
    std::shared_ptr<engine::GameObject> _prefab;

    void Fields(engine::FieldVisitor& v) override { v.Field("_prefab", _prefab); }
};

// The flow fixtures as the authored content root: three tables (v103mi2 with three
// levels, Tuned with two, Preview with a preview level), their levels, durability assets
// and the default camera and window templates.
inline std::filesystem::path Fixtures()
{
    return std::filesystem::path(PENMARROW_TESTS_DIR) / "game/flow/fixtures";
}

} // namespace FlowTesting
