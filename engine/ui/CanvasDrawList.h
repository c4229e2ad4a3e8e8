#pragma once

#include <span>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Graphic;
class RectTransform;
class Transform;

// What the canvases of one view draw, in drawing order: canvases by sorting layer, then
// sorting order (a nested canvas that overrides sorting is sorted on its own, without the
// masks and clipping around it; ties keep the order of the tree), and within a canvas its
// active and enabled graphics in the order of the tree, parents first. Masks wrap the
// graphics below them; rect masks clip what lies at and below them.
class CanvasDrawList {
public:
    enum class Step {
        Draw,
        // Draws the mask graphic into the stencil (and, when it is shown, the picture).
        PushMask,
        // Takes the mask graphic out of the stencil again.
        PopMask,
    };
    struct Command {
        Step step = Step::Draw;
        Graphic* graphic = nullptr;
        // Into Clips(); -1 for none.
        int clip = -1;
        // How many masks lie around it (around a mask, not counting itself).
        int maskDepth = 0;
        // A pushed mask's graphic is seen.
        bool showMaskGraphic = true;
    };
    struct Clip {
        const RectTransform* rect = nullptr;
        // The clip around this one, into Clips(); -1 for none.
        int parent = -1;
    };

    // The camera-mode root canvases whose live camera is `camera` and whose layer it sees, or
    // the overlay roots (camera-mode ones without a live camera included) for null.
    void Build(const Camera* camera);

    std::span<const Command> Commands() const { return commands_; }
    std::span<const Clip> Clips() const { return clips_; }
    bool HasMasks() const;

private:
    struct Group {
        const Canvas* canvas;
        std::vector<Command> commands;
    };

    void Visit(const Transform& transform, std::size_t group, int clip, int maskDepth, bool groupRoot);

    std::vector<Group> groups_;
    std::vector<Command> commands_;
    std::vector<Clip> clips_;
};

} // namespace engine
