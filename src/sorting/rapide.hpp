// The program's two fast paths, which a long vector needs and a reader of
// the sorts does not: the fill of a vector in whole numbers, and the drawing
// of its elements by copying ready-made texts. Each gives exactly what the
// plain way gives; the tests hold them against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "sorting/element.hpp"
#include "sorting/generateur.hpp"

namespace velmora {

/// Stores `suivant()`, a t_element, into each of `cases` in order.
template <typename Suivant>
void remplir_cases(std::span<std::int32_t> cases, Suivant suivant) {
  // The loop written out eight times over: its own counting is then shared
  // by eight elements, and a fill costs a few instructions an element.
  // (A loop of the library's would not take the unrolling.)
#pragma GCC unroll 8
  // cppcheck-suppress useStlAlgorithm
  for (std::int32_t& place : cases) place = static_cast<std::int32_t>(t_element(suivant()).value());
}

/// The element of a draw of `bits` (the 24 bits a draw keeps) at the
/// program's scale, 200, worked out in whole numbers: the same as the float
/// draw times 200.0, rounded half away from zero.
t_element element_des_bits(std::uint32_t bits);

/// Fills `cases` with the elements of the next draws of `gen`, at the scale
/// 200, keeping the generator's state in a register.
void remplir_a_l_echelle(generateur& gen, std::span<std::int32_t> cases);

/// Every element's text at width 4, one after the other by value: "   0",
/// "   1", ..., " 200". A drawing copies these rather than writing each
/// number anew.
std::string_view textes_des_elements();

}  // namespace velmora
