#include "sorting/tuning/fill.hpp"

#include <cmath>

namespace velmora::tuning {

std::optional<exact_scale> exact_scale_of(float valeurmax) {
  if (!std::isfinite(valeurmax) || valeurmax < 0) return std::nullopt;
  // valeurmax is f × 2^e with f in [0.5, 1): a mantissa of 24 bits, m =
  // f × 2^24, times 2^(e - 24). A draw is bits × 2^-24, so the product is
  // bits × m × 2^(e - 48), which a shift of 48 - e divides out.
  int e = 0;
  const float f = std::frexp(valeurmax, &e);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 24));
  const int shift = 48 - e;
  if (shift < 1) return std::nullopt;
  // bits × m is below 2^48: past a shift of 48 every product rounds to 0.
  if (shift > 49) return exact_scale{0, 1};
  return exact_scale{mantissa, shift};
}

void fill(generateur& gen, exact_scale scale, std::span<t_element> elements) {
  // The generator's state in a local, which the stores cannot reach: it then
  // stays in a register. The loop written out eight times over shares its
  // own counting among eight elements. (A loop of the library's would not
  // take the unrolling.)
  generateur local = gen;
#pragma GCC unroll 8
  // cppcheck-suppress useStlAlgorithm
  for (t_element& element : elements) element = element_of_bits(next_bits(local), scale);
  gen = local;
}

}  // namespace velmora::tuning
