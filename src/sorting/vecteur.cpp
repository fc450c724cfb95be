#include "sorting/vecteur.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

void t_vecteur::stocker(std::int64_t index, t_element valeur) {
  elements_[position(index)] = static_cast<std::int32_t>(valeur.value());
}

namespace {

constexpr std::size_t nombre_images = t_element::max + 1;
constexpr std::size_t taille_images = nombre_images * largeur_element;

// What put_integer writes for each element at the element width, one after
// the other by value: a long vector is drawn by copying these, not by
// formatting each element.
constexpr std::array<char, taille_images> image_table() {
  std::array<char, taille_images> table{};
  table.fill(' ');
  for (std::size_t value = 0; value < nombre_images; ++value) {
    std::size_t rest = value;
    std::size_t at = (value + 1) * largeur_element;
    do {
      table[--at] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
  }
  return table;
}

constexpr std::array<char, taille_images> images = image_table();

}  // namespace

void reinitialiser(generateur& gen, std::int32_t initiateur) {
  gen.etat = static_cast<std::uint64_t>(static_cast<std::int64_t>(initiateur));
}

namespace {

constexpr std::uint64_t pas_etat = 0x9E3779B97F4A7C15U;
constexpr int bits_gardes = 24;

// The 24 bits a draw keeps of the output for `etat`: its top bits. The last
// xor-shift of SplitMix64 (z ^= z >> 31) moves bits down only, so it leaves
// the top 33 bits as they are and is not made here.
constexpr std::uint32_t bits_tires(std::uint64_t etat) {
  std::uint64_t z = etat;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
  return static_cast<std::uint32_t>(z >> (64 - bits_gardes));
}

}  // namespace

float tirer(generateur& gen) {
  gen.etat += pas_etat;
  return static_cast<float>(bits_tires(gen.etat)) * 0x1p-24F;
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

t_element element_tire(std::uint32_t bits) {
  // bits / 2^24 times the scale, plus a half, truncated, is
  // (200 bits + 2^23) / 2^24 in integers; with 200 = 25 × 8 the 8 cancels:
  // (25 bits + 2^20) / 2^21. The compiler sees that the result fits in
  // t_element, so its check costs nothing in the fill.
  static_assert(t_element::max == 200);
  constexpr int decalage = bits_gardes - 3;
  const std::uint64_t kept = bits & ((std::uint32_t{1} << bits_gardes) - 1);
  return t_element(
      static_cast<std::int64_t>((25 * kept + (std::uint64_t{1} << (decalage - 1))) >> decalage));
}

void remplir_vecteur(generateur& genrateur, float valeurmax, t_vecteur& vecteur) {
  if (valeurmax != echelle) {
    vecteur.remplir([&] { return element_tire(tirer(genrateur), valeurmax); });
    return;
  }
  // The program's own fill, called for every vector: in integers, with the
  // state in a register.
  std::uint64_t etat = genrateur.etat;
  vecteur.remplir([&] {
    etat += pas_etat;
    return element_tire(bits_tires(etat));
  });
  genrateur.etat = etat;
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
  put_images(c, vecteur.elements(), {images.data(), images.size()}, largeur_element);
  put_line(c, fin_elements);
  delay_for(c, pause_animation);
}

}  // namespace velmora
