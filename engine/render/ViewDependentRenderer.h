#pragma once

#include "engine/render/Renderer.h"

namespace engine {

struct CameraView;

// A renderer whose mesh depends on the camera that draws it (quads turned to face it): the
// render pipeline has it prepare its mesh for each camera that sees its layer, just before
// collecting that camera's draws.
class ViewDependentRenderer : public Renderer {
public:
    virtual void PrepareForView(const CameraView& view) = 0;
};

} // namespace engine
