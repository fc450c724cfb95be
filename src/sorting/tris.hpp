// The three in-place sorts. Each draws the vector after its steps, so every
// step shown costs the animation pause.
#pragma once

#include "console/console.hpp"
#include "sorting/vecteur.hpp"

namespace velmora {

/// The two values exchanged, for the caller to store back: `v1` into the
/// position the first came from, `v2` into the other.
struct exchanged_values {
  t_element v1;
  t_element v2;
};

exchanged_values permuter(t_element v1, t_element v2);

/// Ascending, by adjacent exchanges; drawn before the first comparison and
/// after every comparison. Stable.
void propagation(console& c, t_vecteur& vecteur);
/// Descending, moving the largest remaining element to the front; drawn after
/// each pass.
void selection(console& c, t_vecteur& vecteur);
/// Ascending, inserting each element into the sorted prefix; drawn after each
/// insertion. Stable.
void insertion(console& c, t_vecteur& vecteur);

/// How many drawings each sort shows of a vector of `n` elements.
/// REQUIRES: 1 <= n <= t_vecteur::longueur_limite, where no count overflows.
constexpr std::int64_t drawings_of_propagation(std::int64_t n) { return 1 + n * (n - 1) / 2; }
constexpr std::int64_t drawings_of_selection(std::int64_t n) { return n - 1; }
constexpr std::int64_t drawings_of_insertion(std::int64_t n) { return n - 1; }

}  // namespace velmora
