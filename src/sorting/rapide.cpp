#include "sorting/rapide.hpp"

#include <array>

namespace velmora {

t_element element_des_bits(std::uint32_t bits) {
  // bits / 2^24 times 200, plus a half, rounded down, is
  // (200 bits + 2^23) / 2^24; and as 200 is 25 times 8, the 8 cancels:
  // (25 bits + 2^20) / 2^21. The compiler sees that the result lies within
  // 0..200, so its check costs nothing in the fill.
  static_assert(t_element::max == 200);
  constexpr int decalage = bits_gardes - 3;
  const std::uint64_t kept = bits & ((std::uint32_t{1} << bits_gardes) - 1);
  return t_element(
      static_cast<std::int64_t>((25 * kept + (std::uint64_t{1} << (decalage - 1))) >> decalage));
}

void remplir_a_l_echelle(generateur& gen, std::span<std::int32_t> cases) {
  std::uint64_t etat = gen.etat;
  remplir_cases(cases, [&] {
    etat += pas_etat;
    return element_des_bits(bits_tires(etat));
  });
  gen.etat = etat;
}

namespace {

constexpr auto largeur = static_cast<std::size_t>(largeur_element);
constexpr std::size_t nombre = t_element::max + 1;

constexpr std::array<char, nombre * largeur> table_des_textes() {
  std::array<char, nombre * largeur> table{};
  table.fill(' ');
  for (std::size_t value = 0; value < nombre; ++value) {
    std::size_t rest = value;
    std::size_t at = (value + 1) * largeur;
    do {
      table[--at] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
  }
  return table;
}

constexpr std::array<char, nombre* largeur> textes = table_des_textes();

}  // namespace

std::string_view textes_des_elements() { return {textes.data(), textes.size()}; }

}  // namespace velmora
