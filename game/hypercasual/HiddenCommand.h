#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {
class Camera;
}

namespace Vornik {

// Watches taps for a secret code without taking part in hit tests: the screen is cut into a
// 3 x 3 grid, "1" to "3" the bottom third from the left, "7" to "9" the top third, and
// onMatch runs when the last taps spell the password.
class HiddenCommand : public engine::BaseRaycaster {
public:
    engine::Ref<engine::Camera> camera;
    std::string password;
    std::function<void()> onMatch;

    void Fields(engine::FieldVisitor& v) override;

    void Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;
    engine::Camera* EventCamera() const override;

    const std::string& Word() const { return word; }

protected:
    void Awake() override;

private:
    // No tap produces it, so an unset password never matches.
    static constexpr char kNoTap = '*';
    static constexpr std::size_t kUnsetPasswordLength = 9;

    void Append(char digit);

    std::string word;
    bool down = false;
};

} // namespace Vornik
