#include "sorting/vecteur.hpp"

#include <cstdint>
#include <string>

namespace velmora {

// The storage of the longest vector, in bytes, is counted in std::size_t,
// which is 32 bits wide on the smallest machines the program is built for.
static_assert(static_cast<std::uint64_t>(t_vecteur::longueur_limite) <=
              SIZE_MAX / sizeof(std::int32_t));

t_vecteur::t_vecteur(platform& systeme, std::int64_t longueur)
    : longueur_(longueur), elements_(nullptr, liberer{&systeme, 0}) {
  if (longueur < 1) throw range_error("vector length below 1");
  if (longueur > longueur_limite) {
    throw storage_error("vector of " + std::to_string(longueur) + " elements refused");
  }
  const auto count = static_cast<std::size_t>(longueur);
  elements_ = std::unique_ptr<std::int32_t[], liberer>(systeme.obtain_storage(count),
                                                       liberer{&systeme, count});
  if (!elements_) {
    throw storage_error("no storage for a vector of " + std::to_string(longueur) + " elements");
  }
}

std::size_t t_vecteur::position(std::int64_t index) const {
  if (!contient(index)) {
    throw range_error("index " + std::to_string(index) + " outside 1 .. " +
                      std::to_string(longueur_));
  }
  return static_cast<std::size_t>(index - 1);
}

t_element t_vecteur::operator[](std::int64_t index) const {
  return t_element(elements_[position(index)]);
}

t_element element_tire(float tirage, float valeurmax) {
  // The product of two floats is exact in a double.
  const double x = static_cast<double>(tirage) * static_cast<double>(valeurmax);
  // Exactly the products that round into the elements' range; t_element
  // checks the rest. Within them x + 0.5 is exact, so truncating it rounds
  // halves away from zero, without a call.
  constexpr double lowest = t_element::min - 0.5;
  constexpr double highest = t_element::max + 0.5;
  if (!(x > lowest && x < highest)) {
    throw range_error("element " + std::to_string(x) + " outside " +
                      std::to_string(t_element::min) + " .. " + std::to_string(t_element::max));
  }
  return t_element(static_cast<std::int64_t>(x + 0.5));  // NOLINT(bugprone-incorrect-roundings)
}

void remplir_vecteur(generateur& genrateur, float valeurmax, t_vecteur& vecteur) {
  // The program's own scale has a fill of its own, in whole numbers, which
  // gives the same elements.
  if (valeurmax == echelle) {
    vecteur.remplir_a_l_echelle(genrateur);
    return;
  }
  vecteur.remplir([&] { return element_tire(tirer(genrateur), valeurmax); });
}

void afficher_vecteur(console& c, std::string_view str, const t_vecteur& vecteur) {
  new_line(c);
  put_line(c, str);
  afficher_vecteur(c, vecteur);
}

void afficher_vecteur(console& c, const t_vecteur& vecteur) {
  new_line(c);
  put_line(c, separateur);
  put(c, debut_elements);
  // Every element was checked into t_element's range when it was stored.
  put_images(c, vecteur.elements(), textes_des_elements(), largeur_element);
  put_line(c, fin_elements);
  delay_for(c, pause_animation);
}

}  // namespace velmora
