/*
 * Keeps one record per pointer id with its current, previous and press positions, and answers
 * questions about the pointers that are held. OnDown and OnUp mark presses and releases, while
 * UpdatePositions copies positions from the input handler and catches releases that were missed.
 * The sums and the newest-pointer query read only records marked down, so they depend on those
 * updates having run first.
 */
#include "game/hypercasual/PointerState.h"

#include <algorithm>

#include "engine/time/LocalClock.h"
#include "game/hypercasual/FullScreenInputHandler.h"

namespace Vornik {

using engine::Vector2;

Vector2 PointerState::Pointer::NormalizedScreenPosition() const
{
    return FullScreenInputHandler::NormalizePointer(screenPosition);
}

Vector2 PointerState::Pointer::PrevNormalizedScreenPosition() const
{
    return FullScreenInputHandler::NormalizePointer(prevScreenPosition);
}

Vector2 PointerState::Pointer::DownNormalizedScreenPosition() const
{
    return FullScreenInputHandler::NormalizePointer(downScreenPosition);
}

Vector2 PointerState::Pointer::NormalizedScreenPositionDelta() const
{
    // Both ends are normalized before subtracting, so the result is a movement in normalized
    // units.
    return NormalizedScreenPosition() - PrevNormalizedScreenPosition();
}

Vector2 PointerState::Pointer::DownNormalizedScreenPositionDelta() const
{
    return NormalizedScreenPosition() - DownNormalizedScreenPosition();
}

PointerState::Pointer& PointerState::GetPointer(int pointerId)
{
    const auto known =
        std::find_if(pointers.begin(), pointers.end(), [pointerId](const Pointer& p) { return p.id == pointerId; });
    // An unknown id gets a new record, so the other methods can be called for an id that was not
    // seen before.
    return known != pointers.end() ? *known : pointers.emplace_back(pointerId);
}

void PointerState::OnDown(int pointerId, Vector2 screenPosition)
{
    Pointer& pointer = GetPointer(pointerId);
    pointer.down = true;
    pointer.downTime = engine::LocalClock::Now();
    // With all three positions equal, a new press starts with no movement, whatever an earlier
    // press with the same id left behind.
    pointer.screenPosition = pointer.prevScreenPosition = pointer.downScreenPosition = screenPosition;
}

// Only the flag changes; the positions stay, but the pointer no longer counts in the sums.
void PointerState::OnUp(int pointerId) { GetPointer(pointerId).down = false; }

void PointerState::UpdatePositions(const FullScreenInputHandler& handler)
{
    for (const FullScreenInputHandler::Pointer& tracked : handler.GetPointers()) {
        Pointer& pointer = GetPointer(tracked.Id());
        // The old position must be saved before it is replaced. Going from x = 100 to 110 leaves
        // 100 as the previous one and a movement of 10.
        pointer.prevScreenPosition = pointer.screenPosition;
        pointer.screenPosition = tracked.ScreenPosition();
    }
    // Its release went unseen, as for a finger that slid off the screen.
    for (Pointer& pointer : pointers) {
        if (pointer.down && handler.GetPointer(pointer.id) == nullptr) {
            pointer.down = false;
        }
    }
}

bool PointerState::AnyDown() const
{
    return std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.down; });
}

void PointerState::ResetDownPointers()
{
    for (Pointer& pointer : pointers) {
        if (pointer.down) {
            pointer.ResetDownPointer();
        }
    }
}

std::optional<Vector2> PointerState::NewestNormalizedPointer() const
{
    const Pointer* newest = nullptr;
    for (const Pointer& pointer : pointers) {
        // The latest press wins. On equal times the strict comparison keeps the record that comes
        // first in the list.
        if (pointer.down && (newest == nullptr || pointer.downTime > newest->downTime)) {
            newest = &pointer;
        }
    }
    if (newest == nullptr) {
        return std::nullopt;
    }
    return newest->NormalizedScreenPosition();
}

// Delta is a pointer to one of Pointer's member functions, so the three sums below share one loop.
// Two held fingers that each moved 0.1 to the right give 0.2, a released one adds nothing, and
// with none held the result is zero.
template <typename Delta>
Vector2 PointerState::SumOverHeld(Delta delta) const
{
    Vector2 sum = Vector2::zero;
    for (const Pointer& pointer : pointers) {
        if (pointer.down) {
            sum = sum + (pointer.*delta)();
        }
    }
    return sum;
}

Vector2 PointerState::DownPointerDeltaSum() const { return SumOverHeld(&Pointer::DownScreenPositionDelta); }

Vector2 PointerState::DownNormalizedPointerDeltaSum() const
{
    // Measured from where each pointer was pressed, so it keeps its value while the fingers rest.
    return SumOverHeld(&Pointer::DownNormalizedScreenPositionDelta);
}

// Measured from the position before the last update, so it falls to zero once an update finds the
// fingers unmoved.
Vector2 PointerState::NormalizedPointerDeltaSum() const { return SumOverHeld(&Pointer::NormalizedScreenPositionDelta); }

} // namespace Vornik
