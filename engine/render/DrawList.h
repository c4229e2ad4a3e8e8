#pragma once

#include <span>
#include <vector>

namespace engine {

class Material;
class Renderer;

// One sub-mesh of one renderer with one material.
struct DrawItem {
    const Renderer* renderer = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    int renderQueue = 0;
    // How far from the camera, in whatever measure the camera sorts by.
    float distance = 0.0f;
};

// What one camera draws, in drawing order: by render queue, then opaque queues front to
// back (each pixel shaded once where it can be) and transparent ones back to front (so
// blending sees what is behind). Ties keep the order they were added in.
class DrawList {
public:
    void Add(const DrawItem& item) { items_.push_back(item); }
    void Clear() { items_.clear(); }
    void Sort();

    std::span<const DrawItem> Items() const { return items_; }

private:
    std::vector<DrawItem> items_;
};

} // namespace engine
