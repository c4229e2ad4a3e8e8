#pragma once

#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// Enum fields are stored by integer value. Where a file should name the values,
// specialise this for the enum with a `table`:
//
//   template <>
//   struct engine::EnumNames<Game::Shape> {
//       static constexpr engine::EnumName<Game::Shape> table[] = {{Game::Shape::Box, "Box"}};
//   };
//
// Named values are written by name and read by name or number.
template <class E>
struct EnumNames {};

} // namespace engine
