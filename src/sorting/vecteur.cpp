#include "sorting/vecteur.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "sorting/tuning/drawing.hpp"
#include "sorting/tuning/fill.hpp"

namespace velmora {

// The storage of the longest vector, in bytes, is counted in std::size_t,
// which is 32 bits wide on the smallest machines the program is built for.
static_assert(static_cast<std::uint64_t>(t_vecteur::longueur_limite) <=
              SIZE_MAX / sizeof(t_element));

t_vecteur::t_vecteur(platform& sys, std::int64_t longueur)
    : longueur_(longueur), elements_(nullptr, release{&sys, 0}) {
  if (longueur < 1) throw range_error("vector length below 1");
  if (longueur > longueur_limite) {
    throw storage_error("vector of " + std::to_string(longueur) + " elements refused");
  }
  const std::size_t bytes = static_cast<std::size_t>(longueur) * sizeof(t_element);
  // Zeroed bytes, in which the elements, 32-bit integers, begin to live
  // with the value 0.
  elements_ = std::unique_ptr<t_element[], release>(
      static_cast<t_element*>(sys.obtain_storage(bytes)), release{&sys, bytes});
  if (!elements_) {
    throw storage_error("no storage for a vector of " + std::to_string(longueur) + " elements");
  }
}

void t_vecteur::index_outside(std::int64_t index) const {
  throw range_error("index " + std::to_string(index) + " outside 1 .. " +
                    std::to_string(longueur_));
}

t_element drawn_element(float draw, float valeurmax) {
  // The product of two floats is exact in a double.
  const double x = static_cast<double>(draw) * static_cast<double>(valeurmax);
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
  // A scale that whole numbers hold exactly, as the program's 200.0 is, is
  // worked out in them; any other through the product in floats.
  if (const auto scale = tuning::exact_scale_of(valeurmax)) {
    tuning::fill(genrateur, *scale, vecteur.elements());
    return;
  }
  const std::span<t_element> elements = vecteur.elements();
  std::generate(elements.begin(), elements.end(),
                [&] { return drawn_element(tirer(genrateur), valeurmax); });
}

namespace {

// The bare drawing, told to the platform with the title above it, if any,
// before its fields are written: a system that shows the program has the
// values from the vector itself, and where their text begins.
void bare_drawing(console& c, const t_vecteur& vecteur, std::string_view title) {
  new_line(c);
  put_line(c, separator);
  put(c, opening);
  const std::span<const t_element> elements = vecteur.elements();
  tell(c, facts::drawing{output_offset(c), elements.data(), elements.size(), title});
  tuning::put_elements(c, elements);
  put_line(c, closing);
  delay_for(c, animation_pause);
}

}  // namespace

void afficher_vecteur(console& c, std::string_view str, const t_vecteur& vecteur) {
  new_line(c);
  put_line(c, str);
  bare_drawing(c, vecteur, str);
}

void afficher_vecteur(console& c, const t_vecteur& vecteur) { bare_drawing(c, vecteur, {}); }

}  // namespace velmora
