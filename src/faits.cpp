#include "faits.hpp"

#include <chrono>
#include <string_view>

#include "console/console.hpp"
#include "dialogue.hpp"
#include "sorting/vecteur.hpp"

namespace velmora {
namespace {

// A JSON string: the program's texts are plain ASCII, but a quote or a
// backslash would still be written as JSON needs it.
std::string chaine(std::string_view texte) {
  std::string s(1, '"');
  for (const char ch : texte) {
    if (ch == '"' || ch == '\\') s += '\\';
    s += ch;
  }
  s += '"';
  return s;
}

}  // namespace

std::string faits_de_la_page() {
  std::string table;
  // Each fact under its name, in the order given.
  const auto fait = [&table](std::string_view nom, const std::string& valeur) {
    table += table.empty() ? '{' : ',';
    table += chaine(nom);
    table += ':';
    table += valeur;
  };
  std::string menu;
  for (const std::string_view nom : noms_menu) {
    menu += menu.empty() ? '[' : ',';
    menu += chaine(nom);
  }
  menu += ']';
  fait("separateur", chaine(separateur));
  fait("debut_elements", chaine(debut_elements));
  fait("fin_elements", chaine(fin_elements));
  fait("largeur_element", std::to_string(largeur_element));
  fait("plus_grand_element", std::to_string(t_element::max));
  fait("pause_ms",
       std::to_string(
           std::chrono::duration_cast<std::chrono::milliseconds>(pause_animation).count()));
  fait("invite_longueur", chaine(invite_longueur));
  fait("titre_initial", chaine(titre_initial));
  fait("titre_final", chaine(titre_final));
  fait("menu", menu);
  fait("largeur_menu", std::to_string(largeur_ligne_menu));
  fait("statut_anormal", std::to_string(statut_anormal));
  return table + '}';
}

}  // namespace velmora
