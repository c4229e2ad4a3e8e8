#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Vornik {

// Asks the store for its in-app review dialog. The routines never report failure: whether a
// dialog showed is the store's choice, and the end of the routine means "requested".
class StoreReview {
public:
    static void RequestReview(engine::Behaviour& runner, std::function<void()> onComplete);
    static engine::Routine CoRequestReview();
    // onComplete runs at the end whatever happened, when given.
    static engine::Routine CoRequestReview(std::function<void()> onComplete);
    static engine::Routine CoRequestReviewImpl();
};

} // namespace Vornik
