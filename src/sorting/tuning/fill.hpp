// The fill of a long vector in whole numbers: the same elements as the
// product of each draw and the scale in floats, at a few instructions an
// element. Only the vector's own file includes it; the tests hold it
// against the product in floats.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "sorting/element.hpp"
#include "sorting/generateur.hpp"

namespace velmora::tuning {

/// A scale as whole numbers: a draw of `bits` times the scale is exactly
/// bits × mantissa / 2^shift.
struct exact_scale {
  std::uint64_t mantissa = 0;
  int shift = 1;
};

/// `valeurmax` as whole numbers, where the products of every draw with it,
/// rounded, can be worked out in 64 bits: a finite scale from 0 to below
/// 2^47. Nothing otherwise, for the float product to decide.
std::optional<exact_scale> exact_scale_of(float valeurmax);

/// The element of a draw of `bits` at `scale`, rounded half away from zero;
/// throws range_error where it lies outside the elements' range.
constexpr t_element element_of_bits(std::uint32_t bits, exact_scale scale) {
  const std::uint64_t product = bits * scale.mantissa;
  const std::uint64_t half = std::uint64_t{1} << (scale.shift - 1);
  return t_element(static_cast<std::int64_t>((product + half) >> scale.shift));
}

/// Gives each of `elements`, in order, the element of the next draw of `gen`.
void fill(generateur& gen, exact_scale scale, std::span<t_element> elements);

}  // namespace velmora::tuning
