/*
 * Shows and hides an offline notice, driven by its owner's calls to ManualUpdate. Each call eases
 * animCurrent toward animGoal, redraws while the window is visible and adds to a timer that
 * triggers the connection check. Those checks build up the offline time in disconnection, which
 * TryShow compares with the tolerance set by ManualStart. Show and Hide set the goal, and the
 * window is really switched off only once the closing animation has nearly reached zero.
 */
#include "game/hypercasual/NoConnectionWindow.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hypercasual/DebugNumberFormat.h"

PENMARROW_REGISTER_COMPONENT(Vornik::NoConnectionWindow);

namespace Vornik {

namespace {

constexpr float kGrowthRate = 16.0f;
constexpr float kFrameScale = 0.75f;
constexpr float kDimmerAlpha = 0.5f;

bool Offline() { return !engine::DeviceInfo::Current().InternetReachable(); }

const char* MessageFor(const std::string& language)
{
    if (language == "Chinese" || language == "ChineseSimplified") {
        return "读取数据失败\n请检查您的网络连接状态";
    }
    if (language == "Japanese") {
        return "データを読み込めません\n接続を確認してください";
    }
    return "Can't load data\nCheck your connection";
}

std::string Shortest(float value) { return HyperCasual::DebugNumberFormat::Shortest(value); }

} // namespace

NoConnectionWindow* NoConnectionWindow::Instantiate(engine::Transform* parent)
{
    const std::shared_ptr<engine::Template> window = engine::Resources::Load<engine::Template>(kTemplatePath);
    if (!window) {
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*window, parent);
    NoConnectionWindow* component = made->GetComponent<NoConnectionWindow>();
    // A template without the component on its root is of no use to the caller, so the new object
    // is destroyed at once and null is returned.
    if (component == nullptr) {
        engine::Log::Error(std::string(kTemplatePath) + ": the root has no Vornik::NoConnectionWindow");
        engine::DestroyImmediate(made);
    }
    return component;
}

void NoConnectionWindow::Fields(engine::FieldVisitor& v)
{
    v.Field("blackScreen", blackScreen);
    v.Field("icon", icon);
    v.Field("frameTransform", frameTransform);
    v.Field("text", text);
    v.Field("checkInterval", checkInterval);
}

void NoConnectionWindow::ManualStart(std::int32_t tolerance)
{
    // On a new window the goal is still 0, so applying a zero animation also switches the window
    // off. Until this call the tolerance is the largest float, which in effect keeps TryShow from
    // opening it.
    animCurrent = 0.0f;
    torrelanceSeconds = static_cast<float>(tolerance);
    ApplyAnimation();
}

bool NoConnectionWindow::Visible() const
{
    // The frame's active flag is the only record of visibility. A window without a frame counts as
    // hidden.
    const engine::Transform* frame = frameTransform.Get();
    return frame != nullptr && frame->GetGameObject()->ActiveSelf();
}

void NoConnectionWindow::ManualUpdate(float dt)
{
    // Each step covers dt * 16 of the remaining distance. Opening in steps of 1/60 s gives 0,
    // 0.267, 0.462 and so on.
    animCurrent += (animGoal - animCurrent) * dt * kGrowthRate;
    if (Visible()) {
        ApplyAnimation();
    }
    checkTimer += dt;
    if (checkTimer >= checkInterval) {
        // The check adds checkTimer to the offline time, so the timer may be cleared only
        // afterwards. With an interval of 1 and steps of 0.4 s, it runs on the third step and
        // counts 1.2 s.
        CheckConnection();
        checkTimer = 0.0f;
    }
}

void NoConnectionWindow::CheckConnection()
{
    if (Offline()) {
        disconnection += checkTimer;
    } else {
        // One successful check both starts the closing animation and discards the offline time
        // gathered so far.
        animGoal = 0.0f;
        disconnection = 0.0f;
    }
}

void NoConnectionWindow::ApplyAnimation()
{
    engine::ui::Image* dimmer = blackScreen.Get();
    if (dimmer != nullptr) {
        dimmer->color = engine::Color(0.0f, 0.0f, 0.0f, animCurrent * kDimmerAlpha);
    }
    engine::Transform* frame = frameTransform.Get();
    if (frame != nullptr) {
        frame->SetLocalScale({animCurrent * kFrameScale, animCurrent * kFrameScale, 1.0f});
    }
    if (engine::ui::Image* pulse = icon.Get()) {
        const double phase = engine::Time::RealTimeSinceStartAsDouble() * std::numbers::pi;
        // The sine's range of -1 to 1 becomes 0.5 to 1.0, so the icon pulses between dark and full
        // red once every two seconds.
        const float red = static_cast<float>((std::sin(phase) + 1.0) * 0.25 + 0.5);
        pulse->color = engine::Color(red, 0.25f, 0.25f, 1.0f);
    }
    // The goal is tested too, because an opening window also starts near zero and must not be
    // switched off. Closing from 1 in steps of 1/60 s takes 21 steps to get below the limit.
    if (animGoal == 0.0f && animCurrent < kHiddenBelow) {
        if (dimmer != nullptr) {
            dimmer->SetEnabled(false);
        }
        if (frame != nullptr) {
            frame->GetGameObject()->SetActive(false);
        }
    }
}

bool NoConnectionWindow::TryShow()
{
    if (!Offline()) {
        return false;
    }
    engine::Log::Message("CheckConnection : " + Shortest(disconnection) + " <> " + Shortest(torrelanceSeconds));
    // The comparison is strict: with a tolerance of 3 and checks that add 1 s each, 3 is not
    // enough and 4 is.
    if (disconnection > torrelanceSeconds) {
        Show();
        return true;
    }
    return false;
}

void NoConnectionWindow::Show()
{
    if (engine::ui::Image* dimmer = blackScreen.Get()) {
        dimmer->SetEnabled(true);
    }
    if (engine::Transform* frame = frameTransform.Get()) {
        frame->GetGameObject()->SetActive(true);
    }
    // Only the goal changes here; the growth itself comes from later ManualUpdate calls. The
    // language is read on each Show.
    animGoal = 1.0f;
    if (engine::Text* message = text.Get()) {
        message->SetText(MessageFor(engine::DeviceInfo::Current().SystemLanguage()));
    }
}

engine::Routine NoConnectionWindow::CoTryShow()
{
    TryShow();
    // Ends at once if the window is not visible after the attempt. Otherwise ManualUpdate must
    // keep being called elsewhere, as it is what finally hides the window and ends this wait.
    while (Visible()) {
        co_await engine::NextFrame();
    }
}

int NoConnectionWindow::ExtractNumber(std::optional<std::int32_t>& number, std::string_view text, int start)
{
    number.reset();
    int index = start;
    const int length = static_cast<int>(text.size());
    while (index < length) {
        const char c = text[static_cast<std::size_t>(index)];
        ++index;
        // Anything before the first digit is skipped, and the first non-digit after it is consumed
        // and ends the number. For "v12.3" from 0 this gives 12 and returns 4, so the next search
        // starts at the 3. The sum is unsigned because signed overflow would be undefined.
        if (c >= '0' && c <= '9') {
            const auto digit = static_cast<std::uint32_t>(c - '0');
            number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number.value_or(0)) * 10u + digit);
        } else if (number.has_value()) {
            break;
        }
    }
    return index - start;
}

void NoConnectionWindow::ExtractVersionNumber(std::string_view text, std::optional<std::int32_t>& major,
                                              std::optional<std::int32_t>& minor,
                                              std::optional<std::int32_t>& patch)
{
    // Each search starts where the last one stopped. "1.2.3" is read from 0, 2 and 4, while "7.1"
    // leaves patch empty.
    int position = ExtractNumber(major, text, 0);
    position += ExtractNumber(minor, text, position);
    ExtractNumber(patch, text, position);
}

} // namespace Vornik
