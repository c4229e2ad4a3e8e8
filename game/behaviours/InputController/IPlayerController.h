#pragma once

namespace Game {

// A marker kept for the participants' player side; it has no members.
class IPlayerController {};

} // namespace Game
