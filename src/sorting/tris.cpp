#include "sorting/tris.hpp"

namespace velmora {
namespace {

// An index that can never be negative, whatever is stored in it: imax, the
// position of the largest element found so far.
using t_position = bounded<0, t_vecteur::longueur_limite>;

// Each step a sort takes is told as it is taken, for a system that shows
// it. A comparison is told with its outcome, which it hands back, so that
// it stands where the sort compares.
bool compared(console& c, bool outcome) {
  tell(c, facts::compared{});
  return outcome;
}

// permuter exchanges the two values it is given and hands them back;
// exchange stores them back into the two positions.
void exchange(console& c, t_vecteur& vecteur, std::int64_t i, std::int64_t j) {
  const auto [v1, v2] = permuter(vecteur[i], vecteur[j]);
  vecteur[i] = v1;
  vecteur[j] = v2;
  tell(c, facts::exchanged{i, j});
}

}  // namespace

exchanged_values permuter(t_element v1, t_element v2) {
  const t_element temp = v1;
  v1 = v2;
  v2 = temp;
  return {v1, v2};
}

void propagation(console& c, t_vecteur& vecteur) {
  const std::int64_t n = vecteur.dernier();
  afficher_vecteur(c, vecteur);
  // No early stop: every pass is shown, even once the vector is in order.
  for (std::int64_t m = 1; m <= n - 1; ++m) {
    for (std::int64_t j = 1; j <= n - m; ++j) {
      if (compared(c, vecteur[j] > vecteur[j + 1])) exchange(c, vecteur, j, j + 1);
      afficher_vecteur(c, vecteur);
    }
  }
}

void selection(console& c, t_vecteur& vecteur) {
  const std::int64_t n = vecteur.dernier();
  for (std::int64_t m = 1; m <= n - 1; ++m) {
    t_position imax(m);
    for (std::int64_t j = m + 1; j <= n; ++j) {
      if (compared(c, vecteur[j] > vecteur[imax.value()])) imax = t_position(j);
    }
    // Exchanged even when imax is m: the vector is then unchanged.
    exchange(c, vecteur, m, imax.value());
    afficher_vecteur(c, vecteur);
  }
}

void insertion(console& c, t_vecteur& vecteur) {
  const std::int64_t n = vecteur.dernier();
  for (std::int64_t i = 2; i <= n; ++i) {
    const t_element value = vecteur[i];
    std::int64_t j = i - 1;
    // The range test comes first, so position 0 is never read.
    while (vecteur.contient(j) && compared(c, vecteur[j] > value)) {
      vecteur[j + 1] = vecteur[j];
      tell(c, facts::shifted{j, j + 1});
      --j;
    }
    vecteur[j + 1] = value;
    tell(c, facts::stored{j + 1});
    afficher_vecteur(c, vecteur);
  }
}

}  // namespace velmora
