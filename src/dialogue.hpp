// Everything the user talks to: the banner, the menu, the length prompt and
// the main loop that survives any failure of one pass.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.hpp"
#include "platform/platform.hpp"

namespace velmora {

/// The menu operations' names, in menu order: the menu number of a name is
/// its position plus 1.
inline constexpr std::array<std::string_view, 4> menu_names = {"PROPAGATION", "SELECTION",
                                                               "INSERTION", "QUITTER"};
/// A menu line: the margin, the name in its field, the rule, the number.
inline constexpr std::string_view menu_margin = "       ";
inline constexpr int name_width = 11;
inline constexpr std::string_view menu_rule = " ------------------------------:  ";
/// The columns of a menu line: its number is a single digit.
inline constexpr int menu_columns =
    static_cast<int>(menu_margin.size() + name_width + menu_rule.size()) + 1;
/// The banner's lines, then the lines above and below the menu's.
inline constexpr std::array<std::string_view, 4> banner = {
    "  *****************************************************************",
    "  * Programme qui permet de trier un tableau rempli aleatoirement *",
    "  *                                                               *",
    "  *****************************************************************"};
inline constexpr std::string_view menu_title =
    "    ******* Quelle operation desirez vous effectuer *******";
inline constexpr std::string_view menu_end =
    "    ********************************************************";
/// The columns of the menu's widest line: its title, its choices, its end.
inline constexpr int menu_block_columns = static_cast<int>(
    std::max({menu_title.size(), menu_end.size(), static_cast<std::size_t>(menu_columns)}));
/// The columns of the widest line written before the first prompt.
inline constexpr int widest_columns = [] {
  std::size_t largeur = static_cast<std::size_t>(menu_block_columns);
  for (const std::string_view ligne : banner) largeur = std::max(largeur, ligne.size());
  return static_cast<int>(largeur);
}();
inline constexpr std::string_view length_prompt = " Donner la longueur du vecteur : ";
inline constexpr std::string_view initial_title = " Voici le vecteur initial ";
inline constexpr std::string_view final_title = " Voici le vecteur final ";
inline constexpr std::string_view continue_prompt = " Taper la touche Ret pour continuer... ";

/// How many drawings a pass of the menu number `choix` shows of a vector of
/// `longueur` elements, the initial and the final ones included; 0 when the
/// number names no sort or the program takes no such length.
std::int64_t drawings_of(int choix, std::int64_t longueur);

/// Runs the main procedure (banner, then passes until the user quits; a pass
/// that fails is reported and the next one begins) and ends the program;
/// returns the exit status. Each pass's vector has its storage from `sys`.
/// A console that did not start ends it at once, with its report.
int executer(console& c, platform& sys);

}  // namespace velmora
