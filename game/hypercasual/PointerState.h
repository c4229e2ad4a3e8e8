#pragma once

#include <optional>
#include <vector>

#include "game/hypercasual/IPointer.h"

namespace Vornik {

class FullScreenInputHandler;

// Which pointers are held, since when and how far they moved, fed by press and release calls
// and by a FullScreenInputHandler's positions. Pointers are kept in the order first mentioned.
class PointerState {
public:
    class Pointer final : public IPointer {
    public:
        explicit Pointer(int id) : id(id) {}

        engine::Vector2 ScreenPosition() const override { return screenPosition; }
        engine::Vector2 NormalizedScreenPosition() const override;
        engine::Vector2 PrevScreenPosition() const override { return prevScreenPosition; }
        engine::Vector2 PrevNormalizedScreenPosition() const override;
        engine::Vector2 DownScreenPosition() const override { return downScreenPosition; }
        engine::Vector2 DownNormalizedScreenPosition() const override;
        engine::Vector2 ScreenPositionDelta() const override { return screenPosition - prevScreenPosition; }
        engine::Vector2 NormalizedScreenPositionDelta() const override;
        engine::Vector2 DownScreenPositionDelta() const override { return screenPosition - downScreenPosition; }
        engine::Vector2 DownNormalizedScreenPositionDelta() const override;
        bool Down() const override { return down; }
        int Id() const override { return id; }
        engine::DateTime DownTime() const override { return downTime; }
        void ResetDownPointer() override { downScreenPosition = screenPosition; }

    private:
        friend class PointerState;

        engine::Vector2 screenPosition;
        engine::Vector2 prevScreenPosition;
        engine::Vector2 downScreenPosition;
        bool down = false;
        engine::DateTime downTime;
        int id;
    };

    void OnDown(int pointerId, engine::Vector2 screenPosition);
    void OnUp(int pointerId);
    // Created, not held, when new.
    Pointer& GetPointer(int pointerId);
    // Takes the handler's positions; a held pointer the handler no longer tracks is let go.
    void UpdatePositions(const FullScreenInputHandler& handler);

    bool AnyDown() const;
    void ResetDownPointers();
    // The normalized position of the held pointer pressed last; the first met on a tie.
    std::optional<engine::Vector2> NewestNormalizedPointer() const;
    engine::Vector2 DownPointerDeltaSum() const;
    engine::Vector2 DownNormalizedPointerDeltaSum() const;
    engine::Vector2 NormalizedPointerDeltaSum() const;
    const std::vector<Pointer>& GetPointers() const { return pointers; }

private:
    template <typename Delta>
    engine::Vector2 SumOverHeld(Delta delta) const;

    std::vector<Pointer> pointers;
};

} // namespace Vornik
