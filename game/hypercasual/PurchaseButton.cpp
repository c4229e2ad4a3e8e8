/*
 * Binds a button to one store item: ManualStart stores the callback, store and item id, and
 * ManualUpdate asks the store again on each call, so price, tint and icon follow its readiness.
 * ManualStart has to come before the first update, since updates restore the base colour it
 * captures.
 */
#include "game/hypercasual/PurchaseButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hypercasual/SoundManager.h"
#include "game/hypercasual/Store.h"

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::PurchaseButton);

namespace Vornik::HyperCasual {

void PurchaseButton::Fields(engine::FieldVisitor& v)
{
    OfferFields(v);
    v.Field("priceText", priceText);
}

void PurchaseButton::ManualStart(std::function<void(int)> fire, Store* itemStore, std::string id, int index,
                                 SoundManager* sounds)
{
    onFire = std::move(fire);
    store = itemStore;
    Id = std::move(id);
    Index = index;
    soundManager = sounds;
    Pressed = false;
    if (const engine::ui::Image* image = baseImage.Get()) {
        originalBaseColor = image->color;
    }
}

void PurchaseButton::ManualUpdate(float)
{
    const Store* itemStore = store.Get();
    // An unready store and an unknown id both end as a null item, which counts as loading and
    // blanks the price.
    const Store::Item* item = itemStore != nullptr && itemStore->ItemsReady() ? itemStore->GetItem(Id) : nullptr;
    loading = item == nullptr;
    if (engine::Text* text = priceText.Get()) {
        text->SetText(item != nullptr ? item->priceString : std::string());
    }
    const bool greyed = loading || Pressed;
    if (engine::ui::Image* image = baseImage.Get()) {
        image->color = greyed ? inactiveColorTint : originalBaseColor;
    }
    // A pressed button keeps the inactive tint but shows no loading icon, even if the item is
    // missing.
    ShowLoadingIcon(greyed && !Pressed);
}

void PurchaseButton::InvokeOnFire()
{
    if (onFire) {
        onFire(Index);
    }
}

} // namespace Vornik::HyperCasual
