/*
 * Finishes a review step, storing its error before marking it done.
 */
#include "engine/platform/ReviewOperation.h"

#include <utility>

namespace engine {

void ReviewOperation::Complete(std::string error)
{
    error_ = std::move(error);
    done_ = true;
}

} // namespace engine
