// The vector's element: an integer of 0..200, checked at every store, and
// written in a field of 4.
#pragma once

#include <cstdint>
#include <type_traits>

#include "sorting/bounded.hpp"

namespace velmora {

using t_element = bounded<0, 200>;
inline constexpr int field_width = 4;

// A vector's storage is zeroed bytes from the platform, in which elements
// begin to live as the storage is had: an element is a 32-bit integer,
// copied as one, and zero is one of its values.
static_assert(sizeof(t_element) == sizeof(std::int32_t));
static_assert(std::is_trivially_copyable_v<t_element> &&
              std::is_trivially_destructible_v<t_element>);
static_assert(t_element::min <= 0 && 0 <= t_element::max);

}  // namespace velmora
