/*
 * Turns a status into the spelling of its enumerator, as a string literal the caller need not
 * free. A value outside the enumeration, as from a cast, gives "Unknown".
 */
#include "engine/platform/AnalyticsDependencyStatus.h"

namespace engine {

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status)
{
    switch (status) {
    case AnalyticsDependencyStatus::Available:
        return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

} // namespace engine
