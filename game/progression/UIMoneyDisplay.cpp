/*
 * Moves a money counter towards a target amount and formats it for the text. Setting or adding
 * money changes _currentMoney, the target; _displayMoney is what the text shows, and CountUp moves
 * it along as ManualUpdate is called. An animated addition stores just the new target, the start
 * time and the time per unit, so nothing moves on screen until a later ManualUpdate.
 * _lastUpdateTime doubles as the idle mark.
 */
#include "game/progression/UIMoneyDisplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/NumberFormat.h"
#include "engine/time/Time.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

std::string Shortest(float value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The amount in units of `unit` with its suffix: whole numbers from 10 units up.
std::string Abbreviated(std::int64_t money, float unit, const char* suffix)
{
    // For example 1'500'000 in units of 1e6 is 1.5 and keeps its decimal, while 12'000'000 is 12
    // and drops it.
    const float units = static_cast<float>(money) / unit;
    return engine::NumberFormat::Format(units, units >= 10.0f ? "F0" : "F1") + suffix;
}

} // namespace

void UIMoneyDisplay::Initialize()
{
    // _displayMoney is among the visited fields and _currentMoney is not, so the shown amount is
    // brought to the target before it is drawn.
    _displayMoney = _currentMoney;
    UpdateDisplay();
    if (_uiAddMoneyAnnotationContainer) {
        _uiAddMoneyAnnotationContainer->Initialize();
    }
}

void UIMoneyDisplay::Show() { GetGameObject()->SetActive(true); }

void UIMoneyDisplay::Hide() { GetGameObject()->SetActive(false); }

void UIMoneyDisplay::ManualUpdate()
{
    CountUp(engine::Time::FrameTime());
    if (_uiAddMoneyAnnotationContainer) {
        _uiAddMoneyAnnotationContainer->ManualUpdate();
    }
}

// Takes every step due by `now` at once: a step is due when strictly more than one step
// duration has passed since the last one.
void UIMoneyDisplay::CountUp(float now)
{
    if (!IsCountingUp()) {
        return;
    }
    const float step = _currentDeltaDuration;
    // An infinite step, set by an addition of 0, ends here each time, which is the pause.
    if (step >= now - _lastUpdateTime) {
        return;
    }
    const std::int64_t remaining = _currentMoney - _displayMoney;
    // A step the step time cannot resolve never catches up with the clock: all units are due.
    if (!(step > 0.0f) || _lastUpdateTime + step == _lastUpdateTime) {
        _displayMoney = _currentMoney;
    } else {
        // With a step of 0.1 and 0.35 elapsed, ceil(3.5) - 1 gives 3 units; an elapsed time of
        // exactly two steps gives 1, as the second is not yet strictly overdue.
        const double due = std::max(1.0, std::ceil(double(now - _lastUpdateTime) / double(step)) - 1.0);
        // Compared as double before the cast, so a huge count neither overshoots the target nor
        // overflows the integer.
        const std::int64_t taken = due >= double(remaining) ? remaining : static_cast<std::int64_t>(due);
        // Advances by the steps taken rather than to now: the leftover 0.05 of the example counts
        // towards the next unit.
        _lastUpdateTime = static_cast<float>(double(_lastUpdateTime) + double(taken) * double(step));
        _displayMoney += taken;
        // The later time may be too large for the step to change it; units still due are then
        // shown at once.
        if (_lastUpdateTime + step == _lastUpdateTime && step < now - _lastUpdateTime) {
            _displayMoney = _currentMoney;
        }
    }
    const float elapsed = now - _lastUpdateTime;
    Utilities::LoggerProxy::Log("[UIManager.AddMoneyDisplay] - Updating money display: " + std::to_string(_displayMoney) +
                                " / " + std::to_string(_currentMoney) + ", time: " + Shortest(now) +
                                ", lastUpdateTime: " + Shortest(_lastUpdateTime) + ", elapsedTime: " + Shortest(elapsed) +
                                ", currentDeltaDuration: " + Shortest(step) +
                                ", needle: " + (elapsed > step ? "True" : "False"));
    UpdateDisplay();
    if (_displayMoney >= _currentMoney) {
        // Minus infinity makes IsCountingUp false until the next animated addition sets a time.
        _lastUpdateTime = -std::numeric_limits<float>::infinity();
    }
}

void UIMoneyDisplay::SetMoney(std::int64_t money)
{
    // Equal amounts end a running count-up, since IsCountingUp needs the shown one to be lower.
    _displayMoney = money;
    _currentMoney = money;
    UpdateDisplay();
}

void UIMoneyDisplay::AddMoney(std::int64_t addAmount, bool useAnimate, bool showAnnotation)
{
    if (useAnimate) {
        AnimateAddMoney(addAmount);
    } else {
        // Also finishes a count-up in progress. A negative amount is applied here, unlike in the
        // animated path.
        _currentMoney += addAmount;
        _displayMoney = _currentMoney;
        UpdateDisplay();
    }
    if (showAnnotation) {
        ShowAddMoneyAnnotation(addAmount);
    }
}

void UIMoneyDisplay::AnimateAddMoney(std::int64_t addAmount)
{
    if (addAmount < 0) {
        return;
    }
    _currentMoney += addAmount;
    _lastUpdateTime = engine::Time::FrameTime();
    // An addition of 30 over 0.3 seconds gives 0.01 a unit. Units still owed from an earlier
    // addition run at this new step as well.
    _currentDeltaDuration = addAmount == 0 ? std::numeric_limits<float>::infinity()
                                           : _countUpDuration / static_cast<float>(addAmount);
    Utilities::LoggerProxy::Log("[UIMoneyDisplay.AnimateAddMoney] Adding money: " + std::to_string(addAmount) +
                                ", current money: " + std::to_string(_currentMoney) +
                                ", delta duration: " + Shortest(_currentDeltaDuration));
}

void UIMoneyDisplay::ShowAddMoneyAnnotation(std::int64_t addAmount)
{
    if (addAmount <= 0) {
        return;
    }
    if (_uiAddMoneyAnnotationText) {
        _uiAddMoneyAnnotationText->SetText("+" + std::to_string(addAmount));
    }
    if (_uiAddMoneyAnnotationContainer) {
        _uiAddMoneyAnnotationContainer->BeginAnimation();
    }
}

void UIMoneyDisplay::UpdateDisplay()
{
    if (_moneyText) {
        _moneyText->SetText(FormatMoney(_displayMoney));
    }
}

std::string UIMoneyDisplay::FormatMoney(std::int64_t money)
{
    // Negative amounts fail all three tests and print as plain integers.
    if (money >= 1'000'000'000'000) {
        return Abbreviated(money, 1e12f, "T");
    }
    if (money >= 1'000'000'000) {
        return Abbreviated(money, 1e9f, "B");
    }
    if (money >= 1'000'000) {
        return Abbreviated(money, 1e6f, "M");
    }
    return std::to_string(money);
}

void UIMoneyDisplay::Fields(engine::FieldVisitor& v)
{
    v.Field("_moneyText", _moneyText);
    v.Field("_backgroundImage", _backgroundImage);
    v.Field("_displayMoney", _displayMoney);
    v.Field("_countUpDuration", _countUpDuration);
    v.Field("_countUpCurve", _countUpCurve);
    v.Field("_textPadding", _textPadding);
    v.Field("_backgroundPadding", _backgroundPadding);
    v.Field("_backgroundOffset", _backgroundOffset);
    v.Field("_digitCountCoefPaddingX", _digitCountCoefPaddingX);
    v.Field("_uiAddMoneyAnnotationContainer", _uiAddMoneyAnnotationContainer);
    v.Field("_uiAddMoneyAnnotationText", _uiAddMoneyAnnotationText);
    v.Field("_sweepMoneyTargetRectTransform", _sweepMoneyTargetRectTransform);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIMoneyDisplay);
