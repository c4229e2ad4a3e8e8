/*
 * Covers the screen with a dark panel and three lines of text, and blanks input from construction
 * to destruction. It keeps no time itself: the owner passes the seconds left to ShowRemaining,
 * which rewrites the countdown line.
 */
#include "engine/platform/AdPlaceholder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/OverlayCanvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

RectTransform* AddStretched(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax)
{
    auto* rect = static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->GetTransform());
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // With no size delta the rect fills exactly the area between its anchors, given as fractions
    // of the parent.
    rect->SetSizeDelta(Vector2::zero);
    return rect;
}

// A line across the screen centred at a height (a fraction of the screen's), its letters a
// fraction of the screen's height tall, so the placeholder reads alike on every screen.
Text* AddLine(const std::string& name, Transform* parent, float centreHeight, const std::string& text,
              float sizeOfScreen)
{
    // The box is a tenth of the screen high: a centre of 0.6 gives anchors at 0.55 and 0.65.
    RectTransform* rect = AddStretched(name, parent, {0.0f, centreHeight - 0.05f}, {1.0f, centreHeight + 0.05f});
    auto* line = rect->GetGameObject()->AddComponent<Text>();
    line->SetText(text);
    const float screenHeight = static_cast<float>(DeviceInfo::Current().ScreenHeight());
    // On a screen 1920 pixels high, 0.05 gives size 96. The floor of 1 keeps the size positive on
    // a very small screen.
    line->SetFontSize(std::max(1, static_cast<int>(std::lround(screenHeight * sizeOfScreen))));
    line->SetVerticalOverflow(VerticalWrapMode::Overflow);
    line->SetAlignment(TextAnchor::MiddleCenter);
    line->color = Color::white;
    line->raycastTarget = false;
    return line;
}

} // namespace

AdPlaceholder::AdPlaceholder(AdKind kind, double seconds)
{
    GameObject* root = CreateOverlayCanvas("AdPlaceholder", kSortingOrder);
    root_ = root;
    auto* panel = AddStretched("Panel", root->GetTransform(), Vector2::zero, Vector2::one)
                      ->GetGameObject()
                      ->AddComponent<ui::Image>();
    panel->color = Color(0.06f, 0.06f, 0.08f, 0.96f);
    AddLine("Title", root->GetTransform(), 0.6f, "Advertisement", 0.05f);
    AddLine("Kind", root->GetTransform(), 0.52f, AdKindName(kind), 0.035f);
    countdown_ = AddLine("Countdown", root->GetTransform(), 0.4f, "", 0.06f);
    // Needs countdown_ set, and fills the line that was created empty.
    ShowRemaining(seconds);
    Input::SetBlanked(true);
}

AdPlaceholder::~AdPlaceholder()
{
    // Done whether or not the canvas still exists, or input would stay blanked after the
    // placeholder is gone.
    Input::SetBlanked(false);
    if (GameObject* root = root_.Get()) {
        DestroyImmediate(root);
    }
}

void AdPlaceholder::ShowRemaining(double seconds)
{
    if (Text* countdown = countdown_.Get()) {
        // Rounds up, so 4.2 shows as 5 and 0 appears only when no time is left. Negative values
        // also show 0.
        countdown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0)))));
    }
}

} // namespace engine
