/*
 * Runs a reward window in which a pin swings along an arc and its angle picks a multiplier for the
 * money. StartRouletteAnimation resets the swing, ManualUpdateRoulette moves it on by the frame
 * time, and GetRouletteResult turns the current angle into a multiplier and shows the resulting
 * amount. The angle, direction and speed are kept between frames and shared by these steps.
 * Reading the result does not stop the pin.
 */
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/flow/TemplateByName.h"
#include "game/progression/UIUtilities.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

using Utilities::LoggerProxy;

std::string UIUnlockIncreaseMoneyWindow::ResolveResourcesPath(std::string_view name, bool rawPrefabName)
{
    return ResolveTemplatePath(UIUnlockIncreaseMoneyWindowLocation, name, rawPrefabName);
}

std::shared_ptr<engine::Template> UIUnlockIncreaseMoneyWindow::LoadPrefab(std::string_view name, bool rawPrefabName)
{
    return LoadTemplateByName(UIUnlockIncreaseMoneyWindowLocation, name, rawPrefabName,
                              "Game::UIUnlockIncreaseMoneyWindow");
}

void UIUnlockIncreaseMoneyWindow::Initialize(engine::GameObject* blockInputPanel)
{
    UIUnlockResourceWindow::Initialize(blockInputPanel);
    if (_rewardAmountText) {
        _rewardAmountText->SetText("0");
    }
}

// Writes the amount before the base class shows the window, so it does not open with the amount of
// an earlier reward.
void UIUnlockIncreaseMoneyWindow::Show(const UIUnlockResourceWindowShowArgs& args, std::int32_t moneyAmount)
{
    UpdateRewardAmountDisplay(moneyAmount);
    UIUnlockResourceWindow::Show(args);
}

void UIUnlockIncreaseMoneyWindow::UpdateRewardAmountDisplay(std::int32_t amount)
{
    if (!_rewardAmountText) {
        return;
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*static_cast<engine::RectTransform*>(
        _rewardAmountText->GetTransform()));
    if (_layoutGroup) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_layoutGroup);
    }
    _rewardAmountText->SetText(std::to_string(amount));
}

// Begins at angle 0, heading for the maximum at full speed. If 0 lies outside the range, the first
// update moves the pin to the nearer end.
void UIUnlockIncreaseMoneyWindow::StartRouletteAnimation()
{
    _rouletteDirection = 1;
    _rouletteCurrentAngle = 0.0f;
    _isRouletteAnimating = true;
    _currentRouletteSpeed = _rouletteSpeed;
    if (_roulettePin) {
        UpdatePinPosition();
    }
}

void UIUnlockIncreaseMoneyWindow::ManualUpdateRoulette()
{
    if (_isRouletteAnimating) {
        UpdateRouletteAnimation();
    }
}

void UIUnlockIncreaseMoneyWindow::UpdateRouletteAnimation()
{
    if (!_roulettePin) {
        return;
    }
    // Uses the speed worked out in the previous update, scaled by the frame time so that the swing
    // does not depend on the frame rate.
    _rouletteCurrentAngle += engine::Time::DeltaTime() * _currentRouletteSpeed * static_cast<float>(_rouletteDirection);
    // Overshoot is cut off at the end before turning back. With a maximum of 90, an angle of 88
    // and a step of 5, the pin lands on 90 and not 93.
    if (_rouletteCurrentAngle >= _rouletteMaxAngle) {
        _rouletteDirection = -1;
        _rouletteCurrentAngle = _rouletteMaxAngle;
    } else if (_rouletteCurrentAngle <= _rouletteMinAngle) {
        _rouletteDirection = 1;
        _rouletteCurrentAngle = _rouletteMinAngle;
    }
    const float halfRange = (_rouletteMaxAngle - _rouletteMinAngle) / 2.0f;
    // Ends out of order leave no centre to slow from: the pin keeps the slow speed.
    const float fromCentre = halfRange > 0.0f ? engine::Clamp01(std::abs(_rouletteCurrentAngle) / halfRange) : 1.0f;
    // Blends from full speed at angle 0 to the slow speed at the ends. With a range of -90 to 90
    // and speeds of 300 and 100, an angle of 45 gives 0.5 and a speed of 200. Distance is measured
    // from 0, so the slowing is even when the range is symmetric about 0.
    _currentRouletteSpeed = _rouletteSpeed + (_rouletteMinSpeed - _rouletteSpeed) * fromCentre;
    UpdatePinPosition();
}

void UIUnlockIncreaseMoneyWindow::UpdatePinPosition()
{
    if (!_roulettePin || !_rouletteContainer) {
        return;
    }
    // The factor is pi / 180. Angle 0 is straight above the offset and positive angles go towards
    // +x, hence sine for x and cosine for y: at 90 the pin sits one radius to the side.
    const float radians = _rouletteCurrentAngle * 0.017453292f;
    _roulettePin->SetAnchoredPosition({_pinPositionOffset.x + _rouletteArcRadius * std::sin(radians),
                                       _pinPositionOffset.y + _rouletteArcRadius * std::cos(radians)});
    // Negated because a positive turn about z runs the other way from this angle.
    _roulettePin->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -_rouletteCurrentAngle));
}

bool UIUnlockIncreaseMoneyWindow::HasValidSectors() const
{
    const char* where = "[UIUnlockIncreaseMoneyWindow.GetRouletteResult] ";
    if (_rouletteMultipliers.empty()) {
        LoggerProxy::LogError(where + Name() + ": _rouletteMultipliers is empty; paying x1");
        return false;
    }
    // Written as a negation so that an angle that is not a number is refused too. Equal ends are
    // refused as well, since the range is a divisor in GetRouletteResult.
    if (!(_rouletteMinAngle < _rouletteMaxAngle)) {
        LoggerProxy::LogError(where + Name() + ": _rouletteMinAngle " + std::to_string(_rouletteMinAngle) +
                              " is not below _rouletteMaxAngle " + std::to_string(_rouletteMaxAngle) +
                              "; paying x1");
        return false;
    }
    return true;
}

// Splits the range into equal sectors, one per multiplier, in list order from the minimum angle.
// With -90 to 90, five multipliers and an angle of 20, the normalized value is 110 / 180 = 0.61,
// times 5 is 3.06, so index 3 is chosen. With invalid settings the multiplier stays 1.
float UIUnlockIncreaseMoneyWindow::GetRouletteResult(std::int32_t baseRewardMoney)
{
    float multiplier = 1.0f;
    float normalized = 0.0f;
    int index = 0;
    if (HasValidSectors()) {
        const int count = static_cast<int>(_rouletteMultipliers.size());
        normalized = (_rouletteCurrentAngle - _rouletteMinAngle) / (_rouletteMaxAngle - _rouletteMinAngle);
        // At the maximum angle the product equals the count, one past the last index; the clamp
        // puts it in the last sector.
        index = std::clamp(static_cast<int>(std::floor(normalized * static_cast<float>(count))), 0, count - 1);
        multiplier = _rouletteMultipliers[static_cast<std::size_t>(index)];
    }
    // The caller gets just the multiplier back; MultipliedAmount gives it the same rounded sum
    // that is displayed here.
    UpdateRewardAmountDisplay(MultipliedAmount(multiplier, baseRewardMoney));
    if (_layoutGroup) {
        UIUtilities::RefreshLayoutGroupsImmediateAndRecursive(_layoutGroup->GetGameObject());
    }
    LoggerProxy::Log("[UIUnlockIncreaseMoneyWindow.GetRouletteResult] Current Angle: " +
                     std::to_string(_rouletteCurrentAngle) + ", Normalized Angle: " + std::to_string(normalized) +
                     ", Index: " + std::to_string(index) + ", Multiplier: " + std::to_string(multiplier));
    return multiplier;
}

// Shows the amount as given, without applying the multiplier to it.
void UIUnlockIncreaseMoneyWindow::ShowRouletteResult(float /*multiplier*/, std::int32_t rewardAmount)
{
    UpdateRewardAmountDisplay(rewardAmount);
}

// Rounds to a whole amount: 1.2 times 12 is 14.4 and gives 14.
std::int32_t UIUnlockIncreaseMoneyWindow::MultipliedAmount(float multiplier, std::int32_t amount)
{
    return engine::RoundToInt(multiplier * static_cast<float>(amount));
}

// Visits the base window's fields first, then parts, tuning values and the state of the swing.
void UIUnlockIncreaseMoneyWindow::Fields(engine::FieldVisitor& v)
{
    UIUnlockResourceWindow::Fields(v);
    v.Field("_rouletteContainer", _rouletteContainer);
    v.Field("_roulettePin", _roulettePin);
    v.Field("_layoutGroup", _layoutGroup);
    v.Field("_rewardAmountText", _rewardAmountText);
    v.Field("_rouletteArcRadius", _rouletteArcRadius);
    v.Field("_rouletteSpeed", _rouletteSpeed);
    v.Field("_rouletteMinSpeed", _rouletteMinSpeed);
    v.Field("_pinPositionOffset", _pinPositionOffset);
    v.Field("_rouletteMinAngle", _rouletteMinAngle);
    v.Field("_rouletteMaxAngle", _rouletteMaxAngle);
    v.Field("_rouletteMultipliers", _rouletteMultipliers);
    v.Field("_isRouletteAnimating", _isRouletteAnimating);
    v.Field("_rouletteCurrentAngle", _rouletteCurrentAngle);
    v.Field("_rouletteDirection", _rouletteDirection);
    v.Field("_currentRouletteSpeed", _currentRouletteSpeed);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIUnlockIncreaseMoneyWindow);
