#include "sorting/vecteur.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

namespace velmora {

t_vecteur::t_vecteur(std::int64_t longueur, std::int64_t limite) : longueur_(longueur) {
  if (longueur < 1) throw range_error("vector length below 1");
  if (longueur > limite || longueur > longueur_limite) {
    throw storage_error("vector of " + std::to_string(longueur) + " elements refused");
  }
  // calloc: zeroed pages come from the system untouched, so a long vector
  // costs no pass over its memory before the fill.
  elements_.reset(static_cast<std::int32_t*>(
      std::calloc(static_cast<std::size_t>(longueur), sizeof(std::int32_t))));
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

void t_vecteur::stocker(std::int64_t index, t_element valeur) {
  elements_[position(index)] = static_cast<std::int32_t>(valeur.value());
}

void reinitialiser(generateur& gen, std::int32_t initiateur) {
  gen.etat = static_cast<std::uint64_t>(static_cast<std::int64_t>(initiateur));
}

float tirer(generateur& gen) {
  gen.etat += 0x9E3779B97F4A7C15U;
  std::uint64_t z = gen.etat;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
  z ^= z >> 31U;
  return static_cast<float>(z >> 40U) * 0x1p-24F;
}

t_element element_tire(float tirage, float valeurmax) {
  // The product of two floats is exact in a double.
  const double x = static_cast<double>(tirage) * static_cast<double>(valeurmax);
  return t_element(static_cast<std::int64_t>(std::round(x)));
}

void remplir_vecteur(generateur& genrateur, float valeurmax, t_vecteur& vecteur) {
  for (std::int64_t i = vecteur.premier(); i <= vecteur.dernier(); ++i) {
    vecteur.stocker(i, element_tire(tirer(genrateur), valeurmax));
  }
}

void afficher_vecteur(console& c, std::string_view str, const t_vecteur& vecteur) {
  new_line(c);
  put_line(c, str);
  afficher_vecteur(c, vecteur);
}

void afficher_vecteur(console& c, const t_vecteur& vecteur) {
  new_line(c);
  put_line(c, " ------------------------- ");
  put(c, " [");
  for (std::int64_t i = vecteur.premier(); i <= vecteur.dernier(); ++i) {
    put_integer(c, static_cast<std::int32_t>(vecteur[i].value()), largeur_element);
  }
  put_line(c, "]");
  delay_for(c, pause_animation);
}

}  // namespace velmora
