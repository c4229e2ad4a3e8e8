/*
 * Clones the template loaded from "Lines/LineView" into the scene and sets the clone's mode flag
 * and global offset through FieldList by field name. The pointers it keeps refer to parts of the
 * clone, and this struct does not destroy them.
 */
#pragma once

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "game/behaviours/LineMesh/LineMeshRenderer.h"
#include "game/behaviours/LineRendererController.h"

namespace behaviours_test {

// A clone of the game's line-view template, in ribbon mode or line-renderer mode.
struct LineView {
    explicit LineView(bool ribbon, const engine::Vector3& offset = engine::Vector3::zero)
    {
        const auto source = engine::Resources::Load<engine::Template>("Lines/LineView");
        root = engine::Instantiate(*source);
        // The root must carry a LineRendererController, because it is dereferenced below. The
        // ribbon renderer may also sit on a child.
        controller = root->GetComponent<Game::LineRendererController>();
        ribbonRenderer = root->GetComponentInChildren<Game::LineMeshRenderer>();
        lineRenderer = root->GetComponent<engine::LineRenderer>();
        // Both values are written after Instantiate has returned, so code that runs during cloning
        // still sees the template's values.
        engine::FieldList fields(*controller);
        fields.Get<bool>("_lineMeshRendererEnabled") = ribbon;
        fields.Get<engine::Vector3>("_globalOffset") = offset;
    }

    engine::GameObject* root = nullptr;
    Game::LineRendererController* controller = nullptr;
    Game::LineMeshRenderer* ribbonRenderer = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;
};

} // namespace behaviours_test
