// What a sort did between two drawings, gathered from its facts one by one,
// so that a system that shows the program is told it once a drawing, with
// the drawing, and not once a comparison.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "platform/platform.hpp"

namespace velmora {

struct tally {
  std::uint64_t comparisons = 0;
  std::uint64_t exchanges = 0;
  std::uint64_t shifts = 0;
  std::uint64_t writes = 0;
  /// The positions of the last exchange, 0 and 0 when there was none.
  std::int64_t exchanged_first = 0;
  std::int64_t exchanged_second = 0;
  /// The positions elements were shifted into, low to high, 0 and 0 when
  /// none was, and the position a held value was stored into, 0 when none.
  std::int64_t shifted_low = 0;
  std::int64_t shifted_high = 0;
  std::int64_t stored = 0;
};

/// Adds a sort's step to `t`; false for a fact that is not a sort's step.
inline bool count(tally& t, const fact& f) {
  return std::visit(
      [&t](const auto& step) {
        using kind = std::decay_t<decltype(step)>;
        if constexpr (std::is_same_v<kind, facts::compared>) {
          ++t.comparisons;
        } else if constexpr (std::is_same_v<kind, facts::exchanged>) {
          ++t.exchanges;
          t.writes += 2;
          t.exchanged_first = step.first;
          t.exchanged_second = step.second;
        } else if constexpr (std::is_same_v<kind, facts::shifted>) {
          ++t.shifts;
          ++t.writes;
          t.shifted_low = t.shifted_low == 0 ? step.to : std::min(t.shifted_low, step.to);
          t.shifted_high = std::max(t.shifted_high, step.to);
        } else if constexpr (std::is_same_v<kind, facts::stored>) {
          ++t.writes;
          t.stored = step.at;
        } else {
          return false;
        }
        return true;
      },
      f);
}

}  // namespace velmora
