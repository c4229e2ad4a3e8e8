/*
 * Turns presses into digits and compares the latest ones with the password. Raycast detects the
 * start of a press, maps it to a grid cell and calls Append, which shifts the digit into word and
 * runs onMatch when the two are equal. It adds no raycast result, so the taps still reach whatever
 * lies beneath.
 */
#include "game/hypercasual/HiddenCommand.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace Vornik {

void HiddenCommand::Fields(engine::FieldVisitor& v)
{
    v.Field("camera", camera);
    v.Field("password", password);
}

void HiddenCommand::Awake()
{
    if (password.empty()) {
        password.assign(kUnsetPasswordLength, kNoTap);
    }
    // Word keeps the password's length from here on, so comparing the whole strings compares just
    // the last taps.
    word.assign(password.size(), kNoTap);
}

engine::Camera* HiddenCommand::EventCamera() const
{
    engine::Camera* set = camera.Get();
    return set != nullptr ? set : engine::Camera::main();
}

// A held press counts once; a press that ends within its own frame is never seen.
void HiddenCommand::Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>&)
{
    if (eventData.eligibleForClick && !down) {
        const engine::DeviceInfo& device = engine::DeviceInfo::Current();
        const int width = device.ScreenWidth();
        const int height = device.ScreenHeight();
        if (width > 0 && height > 0) {
            // On a 1080 x 1920 screen, a press at (900, 300) gives column 2 and row 0, which is
            // '3'.
            const auto column = static_cast<int>(std::floor(eventData.pressPosition.x * 3.0f / width));
            const auto row = static_cast<int>(std::floor(eventData.pressPosition.y * 3.0f / height));
            if (column >= 0 && column <= 2 && row >= 0 && row <= 2) {
                Append(static_cast<char>('1' + column + 3 * row));
            }
        }
    }
    down = eventData.eligibleForClick;
}

void HiddenCommand::Append(char digit)
{
    if (!word.empty()) {
        word.erase(0, 1);
        word += digit;
    }
    // Word isn't cleared after a match, so with the password "11" a third tap on 1 matches again.
    if (word == password && onMatch) {
        onMatch();
    }
}

} // namespace Vornik

PENMARROW_REGISTER_COMPONENT(Vornik::HiddenCommand);
