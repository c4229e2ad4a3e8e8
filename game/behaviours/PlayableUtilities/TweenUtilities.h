#pragma once

namespace PlayableUtilities {

// Kept as the home of the playable edition's tween helpers; it has none yet.
class TweenUtilities {};

} // namespace PlayableUtilities
