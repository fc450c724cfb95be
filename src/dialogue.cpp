// The dialogue: its operations are the program's own, and only the main
// procedure's run is seen from outside.
#include "dialogue.hpp"

#include <array>
#include <cstdint>
#include <new>
#include <string_view>

#include "sorting/bounded.hpp"
#include "sorting/tris.hpp"
#include "sorting/vecteur.hpp"

namespace velmora {
namespace {

/// The menu operations, in menu order; the menu number is the position plus 1.
enum class t_menu { propagation, selection, insertion, quitter };

/// A menu number as the user types it.
using t_choix = bounded<1, 4>;

constexpr std::array<t_menu, 4> operations = {t_menu::propagation, t_menu::selection,
                                              t_menu::insertion, t_menu::quitter};
constexpr std::int32_t initiateur = 0;

constexpr int position(t_menu operation) { return static_cast<int>(operation); }

void run_sort(console& c, t_menu operation, t_vecteur& vect) {
  switch (operation) {
    case t_menu::propagation:
      propagation(c, vect);
      break;
    case t_menu::selection:
      selection(c, vect);
      break;
    case t_menu::insertion:
      insertion(c, vect);
      break;
    case t_menu::quitter:
      break;
  }
}

namespace es_menu {
/// The operation's upper-case name, left-aligned in a field of `width`.
void put_name(console& c, t_menu operation, int width) {
  velmora::put_name(c, menu_names[static_cast<std::size_t>(position(operation))], width);
}
}  // namespace es_menu

void presentation(console& c) {
  for (const std::string_view ligne : banner) put_line(c, ligne);
}

void afficher_menu(console& c) {
  new_line(c);
  put_line(c, menu_title);
  new_line(c);
  for (const t_menu operation : operations) {
    put(c, menu_margin);
    es_menu::put_name(c, operation, name_width);
    put(c, menu_rule);
    put_integer(c, position(operation) + 1, 0);
    new_line(c);
  }
  new_line(c);
  put_line(c, menu_end);
  new_line(c);
}

/// Shows the menu and reads until a menu number is given. Bad input is
/// reported and asked for again; any other failure passes through.
t_menu menu(console& c) {
  afficher_menu(c);
  put(c, " Saisir votre Choix : ");
  while (true) {
    try {
      tell(c, facts::waits{facts::awaited::choice});
      const t_choix choix(get(c));
      tell(c, facts::chosen{static_cast<int>(choix.value())});
      new_line(c, 2);
      skip_line(c);
      return operations[static_cast<std::size_t>(choix.value() - 1)];
    } catch (const data_error&) {
    } catch (const range_error&) {
    }
    skip_line(c);
    new_line(c);
    put_line(c, " Saisie incorrecte");
    put(c, " Veuillez entrez une nouvelle valeur: ");
  }
}

/// Prompts with `str` and reads until a positive integer is given.
std::int32_t saisir(console& c, std::string_view str) {
  while (true) {
    try {
      put(c, str);
      tell(c, facts::waits{facts::awaited::length});
      const std::int32_t valeur = get(c);
      if (valeur < 1) throw range_error("length below 1");
      skip_line(c);
      return valeur;
    } catch (const data_error&) {
    } catch (const range_error&) {
    }
    skip_line(c);
    put_line(c, " Erreur de saisie, refaire ... ");
  }
}

// The block of one pass after the menu; the vector lives exactly as long.
void calcul(console& c, platform& sys, generateur& gen, t_menu mon_choix) {
  const std::int32_t longueur = saisir(c, length_prompt);
  t_vecteur vect(sys, longueur);
  const int choix = position(mon_choix) + 1;
  tell(c, facts::pass_begins{choix, longueur, drawings_of(choix, longueur),
                             mon_choix == t_menu::insertion});
  remplir_vecteur(gen, program_scale, vect);
  afficher_vecteur(c, initial_title, vect);
  run_sort(c, mon_choix, vect);
  afficher_vecteur(c, final_title, vect);
  new_line(c);
  put(c, continue_prompt);
  tell(c, facts::waits{facts::awaited::return_key});
  skip_line(c);
  new_line(c);
}

/// The main procedure: banner, then passes until the user quits.
void main_procedure(console& c, platform& sys) {
  generateur gen;
  presentation(c);
  reinitialiser(gen, initiateur);
  while (true) {
    try {
      const t_menu mon_choix = menu(c);
      if (mon_choix == t_menu::quitter) return;
      calcul(c, sys, gen, mon_choix);
    } catch (...) {
      // Whatever ended the pass, the next one begins. A failure of these
      // steps themselves (input has run out) ends the program.
      tell(c, facts::waits{facts::awaited::line});
      skip_line(c);
      put_line(c, " Erreur inconnu, refaire... ");
      new_line(c);
    }
  }
}

}  // namespace

std::int64_t drawings_of(int choix, std::int64_t longueur) {
  if (longueur < 1 || longueur > t_vecteur::longueur_limite) return 0;
  // The initial and the final drawings, and the sort's own between them.
  switch (choix) {
    case position(t_menu::propagation) + 1:
      return 2 + drawings_of_propagation(longueur);
    case position(t_menu::selection) + 1:
      return 2 + drawings_of_selection(longueur);
    case position(t_menu::insertion) + 1:
      return 2 + drawings_of_insertion(longueur);
    default:
      return 0;
  }
}

namespace {

int ended(console& c, int status) {
  tell(c, facts::ended{status});
  return status;
}

}  // namespace

int executer(console& c, platform& sys) {
  if (!c.started()) return ended(c, end_unstarted(c));
  try {
    main_procedure(c, sys);
  } catch (const failure& f) {
    return ended(c, end_abnormally(c, f));
  } catch (const std::bad_alloc&) {
    // No failure is made, which would need memory.
    return ended(c, end_abnormally(c, storage_error::qualified_name_of, "out of memory"));
  }
  return ended(c, end_normally(c));
}

}  // namespace velmora
