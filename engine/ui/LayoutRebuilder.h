#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a subtree: every layout element's horizontal input (children before
// parents), every controller's horizontal layout (parents before children, self controllers
// before the others on an object), then the same vertically. Inactive objects and disabled
// components take no part.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
};

} // namespace engine
