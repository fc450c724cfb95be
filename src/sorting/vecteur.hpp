// The vector the program sorts: its storage, its random fill and its drawing.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "console/console.hpp"
#include "platform/platform.hpp"
#include "sorting/bornes.hpp"

namespace velmora {

using t_element = borne<0, 200>;

/// What the main procedure multiplies each draw by: the largest element.
inline constexpr float echelle = static_cast<float>(t_element::max);
inline constexpr int largeur_element = 4;
/// A bare drawing: this line, then the elements' fields between these two.
inline constexpr std::string_view separateur = " ------------------------- ";
inline constexpr std::string_view debut_elements = " [";
inline constexpr std::string_view fin_elements = "]";
/// Every drawing the user is shown costs this much waiting.
inline constexpr std::chrono::nanoseconds pause_animation = std::chrono::milliseconds(500);

/// Elements of t_element indexed 1..N. Every index and every store is checked.
class t_vecteur {
 public:
  /// The longest vector the program will try to hold.
  static constexpr std::int64_t longueur_limite = 268'435'455;

  /// Its storage comes from `systeme`, which must outlive it. Throws
  /// range_error for a length below 1, storage_error for a length above
  /// longueur_limite, which is refused without asking `systeme`, or whose
  /// storage cannot be obtained. The elements start at 0.
  t_vecteur(platform& systeme, std::int64_t longueur);
  t_vecteur(const t_vecteur&) = delete;
  t_vecteur& operator=(const t_vecteur&) = delete;
  /// A moved-from vector holds nothing: every index is outside it.
  t_vecteur(t_vecteur&& other) noexcept
      : longueur_(std::exchange(other.longueur_, 0)), elements_(std::move(other.elements_)) {}
  t_vecteur& operator=(t_vecteur&&) = delete;

  std::int64_t premier() const { return 1; }
  std::int64_t dernier() const { return longueur_; }
  /// Whether `index` lies within premier()..dernier().
  bool contient(std::int64_t index) const { return index >= 1 && index <= longueur_; }

  /// Throws range_error for an index outside the vector.
  t_element operator[](std::int64_t index) const;
  void stocker(std::int64_t index, t_element valeur);

  /// Stores `suivant()`, a t_element, into every element from first to last.
  template <typename Suivant>
  void remplir(Suivant suivant) {
    std::int32_t* const first = elements_.get();
    const auto count = static_cast<std::size_t>(longueur_);
    // Unrolled, the loop's own step costs an eighth of what it would: the
    // program's fill is a few instructions an element.
#pragma GCC unroll 8
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = static_cast<std::int32_t>(t_element(suivant()).value());
    }
  }

  /// The elements in index order, for passes over the whole vector; each was
  /// checked when it was stored.
  std::span<const std::int32_t> elements() const {
    return {elements_.get(), static_cast<std::size_t>(longueur_)};
  }

 private:
  std::size_t position(std::int64_t index) const;

  struct liberer {
    platform* systeme;
    std::size_t count;
    void operator()(std::int32_t* elements) const noexcept {
      systeme->release_storage(elements, count);
    }
  };

  std::int64_t longueur_;
  std::unique_ptr<std::int32_t[], liberer> elements_;
};

/// A uniform generator of single-precision values in [0, 1), the same on every
/// compiler and platform. SplitMix64: the state advances by a fixed odd
/// constant and each output is the state put through two multiply-xorshift
/// rounds; a draw is the top 24 bits of an output divided by 2^24, which a
/// float holds exactly.
struct generateur {
  std::uint64_t etat = 0;
};

void reinitialiser(generateur& gen, std::int32_t initiateur);
float tirer(generateur& gen);

/// The element a draw gives: `tirage` times `valeurmax`, exactly, rounded to
/// the nearest integer with halves away from zero.
t_element element_tire(float tirage, float valeurmax);
/// The same for the program's scale, echelle, and the draw bits / 2^24 of
/// the 24 bits a draw keeps (the low 24 of `bits`): in integers alone.
t_element element_tire(std::uint32_t bits);

/// Gives every element, first to last, the element of the next draw.
void remplir_vecteur(generateur& genrateur, float valeurmax, t_vecteur& vecteur);

/// The titled drawing: a blank line, the title, then the bare drawing.
void afficher_vecteur(console& c, std::string_view str, const t_vecteur& vecteur);
/// The bare drawing: separator, elements on one line, then the animation pause.
void afficher_vecteur(console& c, const t_vecteur& vecteur);

}  // namespace velmora
