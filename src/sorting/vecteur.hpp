// The vector the program sorts: its storage, its random fill and its drawing.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "console/console.hpp"
#include "platform/platform.hpp"
#include "sorting/element.hpp"
#include "sorting/generateur.hpp"

namespace velmora {

/// What the main procedure multiplies each draw by: the largest element.
inline constexpr float program_scale = static_cast<float>(t_element::max);
/// A bare drawing: this line, then the elements' fields between these two.
inline constexpr std::string_view separator = " ------------------------- ";
inline constexpr std::string_view opening = " [";
inline constexpr std::string_view closing = "]";
/// Every drawing the user is shown costs this much waiting.
inline constexpr std::chrono::nanoseconds animation_pause = std::chrono::milliseconds(500);

/// Elements of t_element indexed 1..N. Every index is checked, and every
/// element was checked as it was made: `vecteur[j + 1] = vecteur[j]`,
/// `auto temp = vecteur[i]` and `std::swap(vecteur[i], vecteur[j])` do what
/// they do with plain values.
class t_vecteur {
 public:
  /// The longest vector the program will try to hold.
  static constexpr std::int64_t longueur_limite = 268'435'455;

  /// Its storage comes from `sys`, which must outlive it. Throws
  /// range_error for a length below 1, storage_error for a length above
  /// longueur_limite, which is refused without asking `sys`, or whose
  /// storage cannot be obtained. The elements start at 0.
  t_vecteur(platform& sys, std::int64_t longueur);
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
  t_element& operator[](std::int64_t index) { return elements_[position(index)]; }
  const t_element& operator[](std::int64_t index) const { return elements_[position(index)]; }

  /// The elements in index order, for passes over the whole vector.
  std::span<t_element> elements() { return {elements_.get(), size()}; }
  std::span<const t_element> elements() const { return {elements_.get(), size()}; }

 private:
  std::size_t size() const { return static_cast<std::size_t>(longueur_); }
  std::size_t position(std::int64_t index) const {
    if (!contient(index)) index_outside(index);
    return static_cast<std::size_t>(index - 1);
  }
  [[noreturn, gnu::cold, gnu::noinline]] void index_outside(std::int64_t index) const;

  /// Gives the storage back to the platform it came from.
  struct release {
    platform* sys;
    std::size_t size;
    void operator()(t_element* elements) const noexcept { sys->release_storage(elements, size); }
  };

  std::int64_t longueur_;
  std::unique_ptr<t_element[], release> elements_;
};

/// The element a draw gives: `draw` times `valeurmax`, exactly, rounded to
/// the nearest integer with halves away from zero. Throws range_error when
/// that lies outside the elements' range.
t_element drawn_element(float draw, float valeurmax);

/// Gives every element, first to last, the element of the next draw.
void remplir_vecteur(generateur& genrateur, float valeurmax, t_vecteur& vecteur);

/// The titled drawing: a blank line, the title, then the bare drawing.
void afficher_vecteur(console& c, std::string_view str, const t_vecteur& vecteur);
/// The bare drawing: separator, elements on one line, then the animation pause.
void afficher_vecteur(console& c, const t_vecteur& vecteur);

}  // namespace velmora
