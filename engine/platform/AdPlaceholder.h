#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdKind.h"

namespace engine {

class Text;

// The local stand-in for a full-screen advertisement: an overlay canvas above all others with
// a dark panel, "Advertisement", the kind and a countdown. While it is open, input is blanked
// for everything else.
class AdPlaceholder {
public:
    AdPlaceholder(AdKind kind, double seconds);
    ~AdPlaceholder();
    AdPlaceholder(const AdPlaceholder&) = delete;
    AdPlaceholder& operator=(const AdPlaceholder&) = delete;

    // Shows the whole seconds left.
    void ShowRemaining(double seconds);

    static constexpr int kSortingOrder = 32767;

private:
    Ref<GameObject> root_;
    Ref<Text> countdown_;
};

} // namespace engine
