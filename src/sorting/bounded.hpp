// Values with a declared range: every store is checked, so a bad value cannot
// go unnoticed.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "console/failures.hpp"

namespace velmora {

/// The cold path of every check, out of line: the check itself stays one
/// compare, never taken, that the compiler can keep in a loop or prove away.
[[noreturn, gnu::cold, gnu::noinline]] inline void out_of_bounds(std::int64_t value,
                                                                 std::int64_t min,
                                                                 std::int64_t max) {
  throw range_error("value " + std::to_string(value) + " outside " + std::to_string(min) + " .. " +
                    std::to_string(max));
}

/// An integer of Min..Max, and nothing else: made from a checked value, then
/// copied, assigned, swapped and compared as the value it holds. It keeps
/// the value in 32 bits where the range fits them, so that a vector of
/// them is a vector of 32-bit integers; storage of zeroed bytes holds the
/// value 0.
template <std::int64_t Min, std::int64_t Max>
class bounded {
  static_assert(Min <= Max);
  using held = std::conditional_t<(Min >= std::numeric_limits<std::int32_t>::min() &&
                                   Max <= std::numeric_limits<std::int32_t>::max()),
                                  std::int32_t, std::int64_t>;

 public:
  static constexpr std::int64_t min = Min;
  static constexpr std::int64_t max = Max;

  /// Throws range_error when `value` lies outside Min..Max.
  constexpr explicit bounded(std::int64_t value) : value_(static_cast<held>(checked(value))) {}

  constexpr std::int64_t value() const { return value_; }
  constexpr friend bool operator==(bounded a, bounded b) = default;
  constexpr friend auto operator<=>(bounded a, bounded b) = default;

 private:
  static constexpr std::int64_t checked(std::int64_t value) {
    if (value < Min || value > Max) out_of_bounds(value, Min, Max);
    return value;
  }

  held value_;
};

}  // namespace velmora
