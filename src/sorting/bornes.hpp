// Values with a declared range: every store is checked, so a bad value cannot
// go unnoticed.
#pragma once

#include <cstdint>
#include <string>

#include "console/failures.hpp"

namespace velmora {

/// The cold path of every check, out of line: the check itself stays one
/// compare, never taken, that the compiler can keep in a loop or prove away.
[[noreturn, gnu::cold, gnu::noinline]] inline void hors_bornes(std::int64_t value, std::int64_t min,
                                                               std::int64_t max) {
  throw range_error("value " + std::to_string(value) + " outside " + std::to_string(min) + " .. " +
                    std::to_string(max));
}

template <std::int64_t Min, std::int64_t Max>
class borne {
  static_assert(Min <= Max);

 public:
  static constexpr std::int64_t min = Min;
  static constexpr std::int64_t max = Max;

  /// Throws range_error when `value` lies outside Min..Max.
  constexpr explicit borne(std::int64_t value) : value_(checked(value)) {}

  constexpr std::int64_t value() const { return value_; }
  constexpr friend bool operator==(borne a, borne b) = default;
  constexpr friend auto operator<=>(borne a, borne b) = default;

 private:
  static constexpr std::int64_t checked(std::int64_t value) {
    if (value < Min || value > Max) hors_bornes(value, Min, Max);
    return value;
  }

  std::int64_t value_;
};

}  // namespace velmora
