/*
 * Builds a canvas with one coloured strip, hidden at first, then only recolours it or switches it
 * on and off. The size comes from the device's width and dots per inch. The strip and canvas are
 * held through Refs that are checked before each use, so calls do nothing once the objects are
 * gone.
 */
#include "engine/platform/AdBannerStrip.h"

#include "engine/core/Destroy.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/OverlayCanvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

constexpr float kHeightInDensityIndependentPixels = 50.0f;
constexpr float kDensityIndependentDpi = 160.0f;

} // namespace

AdBannerStrip::AdBannerStrip(const Color& color)
{
    GameObject* root = CreateOverlayCanvas("AdBanner", kSortingOrder);
    root_ = root;
    auto* rect = static_cast<RectTransform*>(GameObject::CreateUI("Strip", root->GetTransform())->GetTransform());
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetAnchoredPosition(Vector2::zero);
    // The anchors already span the full width, so a width delta of 0 adds nothing to it. The
    // height is read once, at construction.
    rect->SetSizeDelta({0.0f, Layout().height});
    strip_ = rect->GetGameObject()->AddComponent<ui::Image>();
    SetColor(color);
    SetVisible(false);
}

AdBannerStrip::~AdBannerStrip()
{
    if (GameObject* root = root_.Get()) {
        DestroyImmediate(root);
    }
}

void AdBannerStrip::SetColor(const Color& color)
{
    if (ui::Image* strip = strip_.Get()) {
        strip->color = color;
    }
}

void AdBannerStrip::SetVisible(bool visible)
{
    if (GameObject* root = root_.Get()) {
        root->SetActive(visible);
    }
}

bool AdBannerStrip::Visible() const
{
    const GameObject* root = root_.Get();
    return root != nullptr && root->ActiveSelf();
}

Rect AdBannerStrip::Layout()
{
    const DeviceInfo& device = DeviceInfo::Current();
    // At 320 dpi this is 50 * 320 / 160 = 100 pixels.
    const float height = kHeightInDensityIndependentPixels * device.Dpi() / kDensityIndependentDpi;
    return Rect(0.0f, 0.0f, static_cast<float>(device.ScreenWidth()), height);
}

} // namespace engine
