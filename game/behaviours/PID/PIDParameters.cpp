/*
 * Writes the three gains to the log as one line, under the tag PIDUpdater, not this class's name.
 */
#include "game/behaviours/PID/PIDParameters.h"

#include <string>

#include "game/utilities/LoggerProxy.h"

namespace PIDUtilities {

void PIDParameters::Log() const
{
    Utilities::LoggerProxy::Log("[PIDUpdater] kp: " + std::to_string(Kp) + ", ki: " + std::to_string(Ki) +
                                ", kd: " + std::to_string(Kd));
}

} // namespace PIDUtilities
