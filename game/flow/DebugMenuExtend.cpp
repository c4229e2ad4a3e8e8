/*
 * Lets a debug slider overwrite the player's money. ManualStart hooks up the slider; each change
 * is converted to a whole number, stored in the save model, saved if the system service is there,
 * and then shown in the menu text and the UI manager.
 */
#include "game/flow/DebugMenuExtend.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/SaveDataModel.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/UIManager.h"
#include "game/utilities/ServiceLocator.h"

PENMARROW_REGISTER_COMPONENT(Game::DebugMenuExtend);

namespace Game {

namespace {

// Truncated toward zero; out-of-range values saturate and NaN gives 0, where a plain
// conversion would be undefined.
std::int32_t TruncatedInt32(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // Compared as double, which holds both limits exactly; as a float the upper one would round up
    // to 2147483648 and let that value through. So 3e9 gives 2147483647 and -2.7 gives -2.
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<std::int32_t>(truncated < low ? low : (truncated > high ? high : truncated));
}

} // namespace

void DebugMenuExtend::ManualStart(Vornik::HyperCasual::SystemService& hub)
{
    DebugMenuBase::ManualStart(hub);
    if (auto* slider = _moneyAmountSlider.Get()) {
        slider->onValueChanged.Subscribe(this, &DebugMenuExtend::OnMoneyAmountSliderValueChanged);
    }
}

void DebugMenuExtend::OnMoneyAmountSliderValueChanged(float value)
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    const engine::Ref<SaveDataModel> model = locator ? locator->Resolve<SaveDataModel>() : nullptr;
    const engine::Ref<Vornik::HyperCasual::SystemService> systemService =
        locator ? locator->Resolve<Vornik::HyperCasual::SystemService>() : nullptr;
    // Checked before anything is written, so a missing model or UI manager leaves the money
    // untouched. The system service is optional: without it the change is shown but not saved.
    if (!model || !_uiManager) {
        engine::Log::Warning("SaveDataModel or UIManager is not available.");
        return;
    }
    const std::int32_t money = TruncatedInt32(value);
    // The model has to hold the new amount first, since it is what gets saved and displayed below.
    model->Money = money;
    if (systemService) {
        systemService->SaveUserData(*model);
    }
    if (auto* text = _moneyAmountCurrentValueText.Get()) {
        text->SetText("MoneyAmount: " + std::to_string(money));
    }
    _uiManager->SetMoneyDisplay(model->Money);
}

void DebugMenuExtend::SetUIManager(UIManager* uiManager)
{
    _uiManager = uiManager;
}

void DebugMenuExtend::Fields(engine::FieldVisitor& v)
{
    DebugMenuBase::Fields(v);
    v.Field("_moneyAmountSlider", _moneyAmountSlider);
    v.Field("_moneyAmountCurrentValueText", _moneyAmountCurrentValueText);
    v.Field("_uiManager", _uiManager);
}

} // namespace Game
