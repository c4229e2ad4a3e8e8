/*
 * Runs an offer button whose movie icon doubles as its state: while the icon is active an
 * advertisement is needed, and once it is hidden or absent the offer is free. ManualStart sets
 * this up and captures the colours that ManualUpdate restores, so it must run first, while the
 * images still show their own colours.
 */
#include "game/hypercasual/RewardButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hypercasual/SoundManager.h"

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::RewardButton);

namespace Vornik::HyperCasual {

namespace {

// One turn a second.
constexpr float kSpinDegreesPerSecond = 360.0f;

} // namespace

void RewardButton::Fields(engine::FieldVisitor& v)
{
    OfferFields(v);
    v.Field("movieIcon", movieIcon);
    v.Field("text", text);
    v.Field("useInactiveColorWhenLocked", useInactiveColorWhenLocked);
}

void RewardButton::ManualStart(std::function<void(int)> fire, bool free, const std::string& textOverride, int id,
                               SoundManager* sounds)
{
    Id = id;
    onFire = std::move(fire);
    Pressed = false;
    // Passing false does not bring back an icon hidden earlier, so a button made free stays free.
    if (free) {
        ToFree();
    }
    // An empty override keeps the label's existing text.
    if (engine::Text* label = text.Get(); label != nullptr && !textOverride.empty()) {
        label->SetText(textOverride);
    }
    if (const engine::ui::Image* icon = movieIcon.Get()) {
        originalMovieIconColor = icon->color;
    }
    if (const engine::ui::Image* image = baseImage.Get()) {
        originalBaseColor = image->color;
    }
    soundManager = sounds;
}

bool RewardButton::MovieIconActive() const
{
    const engine::ui::Image* icon = movieIcon.Get();
    // This reads the icon's own active flag, so hiding a parent does not make the offer free.
    return icon != nullptr && icon->GetGameObject()->ActiveSelf();
}

bool RewardButton::Free() const { return !MovieIconActive(); }

void RewardButton::ToFree()
{
    if (engine::ui::Image* icon = movieIcon.Get()) {
        icon->GetGameObject()->SetActive(false);
    }
}

void RewardButton::ManualUpdate(bool rewardedReady, float deltaTime)
{
    // A free offer is never loading, whatever the advertisement state.
    loading = !Free() && !rewardedReady;
    engine::ui::Image* base = baseImage.Get();
    engine::ui::Image* movie = movieIcon.Get();
    const bool greyed = loading || Pressed;
    if (base != nullptr) {
        base->color = greyed ? inactiveColorTint : originalBaseColor;
    }
    if (movie != nullptr) {
        movie->color = greyed ? inactiveColorTint : originalMovieIconColor;
    }
    // A press stops the icon but leaves the tint in place.
    const bool spinning = greyed && !Pressed;
    ShowLoadingIcon(spinning);
    if (spinning && loadingIcon.IsAlive()) {
        // Scaling by elapsed time keeps the speed independent of frame rate: a step of 0.05 s
        // turns the icon 18 degrees.
        loadingIcon->GetTransform()->Rotate(engine::Vector3::forward, deltaTime * kSpinDegreesPerSecond);
    }
    // This must follow the tinting above, as it overrides the base colour even when an
    // advertisement is ready; the movie icon keeps the colour it was given.
    if (useInactiveColorWhenLocked && MovieIconActive() && base != nullptr) {
        base->color = inactiveColorTint;
    }
}

void RewardButton::InvokeOnFire()
{
    if (onFire) {
        onFire(Id);
    }
}

} // namespace Vornik::HyperCasual
