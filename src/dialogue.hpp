// Everything the user talks to: the banner, the menu, the length prompt and
// the main loop that survives any failure of one pass.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.hpp"
#include "sorting/bornes.hpp"

namespace velmora {

/// The menu operations, in menu order; the menu number is the position plus 1.
enum class t_menu { propagation, selection, insertion, quitter };

/// A menu number as the user types it.
using t_choix = borne<1, 4>;

namespace es_menu {
/// The operation's upper-case name, left-aligned in a field of `width`.
void put_name(console& c, t_menu operation, int width);
}  // namespace es_menu

void presentation(console& c);
void afficher_menu(console& c);
/// Shows the menu and reads until a menu number is given. Bad input is
/// reported and asked for again; any other failure passes through.
t_menu menu(console& c);
/// Prompts with `str` and reads until a positive integer is given.
std::int32_t saisir(console& c, std::string_view str);

/// The main procedure: banner, then passes until the user quits. A pass that
/// fails is reported and the next one begins. Each pass's vector has its
/// storage from `systeme`.
void principal(console& c, platform& systeme);

/// Runs the main procedure and ends the program; returns the exit status.
int executer(console& c, platform& systeme);

}  // namespace velmora
