#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
class Transform;
namespace ui {
class Image;
}
} // namespace engine

namespace Vornik {

// Tells the player that data cannot be loaded once the device has been offline longer than a
// tolerance. Its owner steps it every frame; it checks reachability once per checkInterval,
// and a check that finds a connection closes it. The player cannot dismiss it.
class NoConnectionWindow : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Vornik/Prefabs/NoConnectionWindow";
    // Below this the closing window is hidden.
    static constexpr float kHiddenBelow = 0.001953125f;

    engine::Ref<engine::ui::Image> blackScreen;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::Transform> frameTransform;
    engine::Ref<engine::Text> text;
    float checkInterval = 1.0f;

    // Null, with an error naming the template, when it cannot be made.
    static NoConnectionWindow* Instantiate(engine::Transform* parent);

    void Fields(engine::FieldVisitor& v) override;

    void ManualStart(std::int32_t torrelanceSeconds);
    bool Visible() const;
    void ManualUpdate(float unscaledDeltaTime);
    bool TryShow();
    void Show();
    void Hide() { animGoal = 0.0f; }
    engine::Routine CoTryShow();

    float Disconnection() const { return disconnection; }
    float AnimCurrent() const { return animCurrent; }

    static void ExtractVersionNumber(std::string_view text, std::optional<std::int32_t>& major,
                                     std::optional<std::int32_t>& minor, std::optional<std::int32_t>& patch);
    // Digits wrap past 32 bits; returns the characters consumed, the ending non-digit included.
    static int ExtractNumber(std::optional<std::int32_t>& number, std::string_view text, int start);

private:
    void ApplyAnimation();
    void CheckConnection();

    float animGoal = 0.0f;
    float animCurrent = 0.0f;
    float disconnection = 0.0f;
    float torrelanceSeconds = std::numeric_limits<float>::max();
    float checkTimer = 0.0f;
};

} // namespace Vornik
