#pragma once

namespace Utilities {

// Lists every value of an enumeration, in declaration order, for code that must visit
// them all (the state machine makes one state per value). Specialise it next to the
// enumeration:
//   template <> struct Utilities::EnumValues<Main::GameState> {
//       static constexpr std::array All{Main::GameState::None, ...};
//   };
template <class T>
struct EnumValues;

} // namespace Utilities
