#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {
class Image;
}

namespace Vornik {
class SoundManager;
}

namespace Vornik::HyperCasual {

// What the store's and the advertisement's offer buttons share: firing on the press, or with
// useClick on a click that did not turn into a drag; greyed while loading or pressed. The
// owner steps it and sets and clears Pressed.
class OfferButton : public engine::UIBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    using DragCallback = std::function<void(engine::PointerEventData&)>;

    std::string soundName;
    engine::Color inactiveColorTint = engine::Color::gray;
    engine::Ref<engine::ui::Image> baseImage;
    engine::Ref<engine::ui::Image> loadingIcon;
    bool useClick = false;
    bool Pressed = false;

    void EnableClick(DragCallback beginDrag, DragCallback endDrag);
    void Reset() { Pressed = false; }
    // Not while pressed, loading or inactive; never sets Pressed.
    void Fire();

    bool Loading() const { return loading; }
    bool Dragging() const { return dragging; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void OfferFields(engine::FieldVisitor& v);
    virtual void InvokeOnFire() = 0;
    void ShowLoadingIcon(bool shown);

    bool loading = false;
    bool dragging = false;
    DragCallback onBeginDrag;
    DragCallback onEndDrag;
    engine::Color originalBaseColor = engine::Color::white;
    engine::Ref<SoundManager> soundManager;
};

} // namespace Vornik::HyperCasual
