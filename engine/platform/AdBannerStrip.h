#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {

namespace ui {
class Image;
}

// The local stand-in for a banner: a strip across the bottom of the screen, 50 density-
// independent pixels high, in its background colour, on an overlay canvas just below the
// full-screen placeholder.
class AdBannerStrip {
public:
    explicit AdBannerStrip(const Color& color);
    ~AdBannerStrip();
    AdBannerStrip(const AdBannerStrip&) = delete;
    AdBannerStrip& operator=(const AdBannerStrip&) = delete;

    void SetColor(const Color& color);
    void SetVisible(bool visible);
    bool Visible() const;

    // In screen pixels, origin at the bottom left.
    static Rect Layout();

    static constexpr int kSortingOrder = 32766;

private:
    Ref<GameObject> root_;
    Ref<ui::Image> strip_;
};

} // namespace engine
