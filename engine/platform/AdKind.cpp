/*
 * Maps an advertisement kind to a fixed name, with "Unknown" for values outside the enum.
 */
#include "engine/platform/AdKind.h"

namespace engine {

const char* AdKindName(AdKind kind)
{
    switch (kind) {
    case AdKind::Banner:
        return "Banner";
    case AdKind::Interstitial:
        return "Interstitial";
    case AdKind::Rewarded:
        return "Rewarded";
    }
    return "Unknown";
}

} // namespace engine
