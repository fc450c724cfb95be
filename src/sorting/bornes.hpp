// Values with a declared range: every store is checked, so a bad value cannot
// go unnoticed.
#pragma once

#include <cstdint>
#include <string>

#include "console/failures.hpp"

namespace velmora {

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
    if (value < Min || value > Max) {
      throw range_error("value " + std::to_string(value) + " outside " + std::to_string(Min) +
                        " .. " + std::to_string(Max));
    }
    return value;
  }

  std::int64_t value_;
};

}  // namespace velmora
