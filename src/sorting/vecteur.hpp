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
#include "sorting/element.hpp"
#include "sorting/generateur.hpp"
#include "sorting/rapide.hpp"

namespace velmora {

/// What the main procedure multiplies each draw by: the largest element.
inline constexpr float echelle = static_cast<float>(t_element::max);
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

  /// One element of the vector, named by its index: read as a t_element,
  /// and given a t_element by `=`, as a textbook writes
  /// `vecteur[j + 1] = vecteur[j]`. The index is checked as the place is
  /// named, the value as it was made.
  class place {
   public:
    // NOLINTNEXTLINE(google-explicit-constructor): read as the element it holds.
    operator t_element() const { return t_element(*element_); }
    std::int64_t value() const { return t_element(*this).value(); }
    place& operator=(t_element valeur) {
      *element_ = static_cast<std::int32_t>(valeur.value());
      return *this;
    }
    /// The other place's value, not the other place.
    place& operator=(const place& autre) {
      if (this != &autre) *this = t_element(autre);
      return *this;
    }
    place(const place&) = default;
    ~place() = default;

    friend auto operator<=>(const place& a, const place& b) {
      return t_element(a) <=> t_element(b);
    }
    friend auto operator<=>(const place& a, t_element b) { return t_element(a) <=> b; }

   private:
    friend class t_vecteur;
    explicit place(std::int32_t* element) : element_(element) {}
    std::int32_t* element_;
  };

  /// Throws range_error for an index outside the vector.
  t_element operator[](std::int64_t index) const;
  place operator[](std::int64_t index) { return place(&elements_[position(index)]); }

  /// Stores `suivant()`, a t_element, into every element from first to last.
  template <typename Suivant>
  void remplir(Suivant suivant) {
    remplir_cases(cases(), suivant);
  }
  /// Fills the vector from `gen` at the program's scale, in whole numbers.
  void remplir_a_l_echelle(generateur& gen) { velmora::remplir_a_l_echelle(gen, cases()); }

  /// The elements in index order, for passes over the whole vector; each was
  /// checked when it was stored.
  std::span<const std::int32_t> elements() const {
    return {elements_.get(), static_cast<std::size_t>(longueur_)};
  }

 private:
  std::size_t position(std::int64_t index) const;
  std::span<std::int32_t> cases() { return {elements_.get(), static_cast<std::size_t>(longueur_)}; }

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

/// The element a draw gives: `tirage` times `valeurmax`, exactly, rounded to
/// the nearest integer with halves away from zero.
t_element element_tire(float tirage, float valeurmax);

/// Gives every element, first to last, the element of the next draw.
void remplir_vecteur(generateur& genrateur, float valeurmax, t_vecteur& vecteur);

/// The titled drawing: a blank line, the title, then the bare drawing.
void afficher_vecteur(console& c, std::string_view str, const t_vecteur& vecteur);
/// The bare drawing: separator, elements on one line, then the animation pause.
void afficher_vecteur(console& c, const t_vecteur& vecteur);

}  // namespace velmora
