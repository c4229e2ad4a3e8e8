#pragma once

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

// "Banner", "Interstitial", "Rewarded".
const char* AdKindName(AdKind kind);

} // namespace engine
