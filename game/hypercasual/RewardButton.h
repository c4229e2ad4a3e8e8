#pragma once

#include <functional>
#include <string>

#include "game/hypercasual/OfferButton.h"

namespace engine {
class Text;
}

namespace Vornik::HyperCasual {

// An offer paid by watching a rewarded advertisement: greyed with a spinning loading icon
// while none is ready, unless the offer was made free.
class RewardButton : public OfferButton {
public:
    engine::Ref<engine::ui::Image> movieIcon;
    engine::Ref<engine::Text> text;
    bool useInactiveColorWhenLocked = false;
    int Id = 0;

    void Fields(engine::FieldVisitor& v) override;

    void ManualStart(std::function<void(int)> fire, bool free, const std::string& textOverride, int id,
                     SoundManager* sounds);
    void ManualUpdate(bool rewardedReady, float deltaTime);
    // Free once the movie icon is gone: no advertisement needed.
    bool Free() const;
    void ToFree();

protected:
    void InvokeOnFire() override;

private:
    bool MovieIconActive() const;

    std::function<void(int)> onFire;
    engine::Color originalMovieIconColor = engine::Color::white;
};

} // namespace Vornik::HyperCasual
