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
  // Each fact under the name the page reads it by, in the order given.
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
  fait("separator", chaine(separateur));
  fait("open", chaine(debut_elements));
  fait("close", chaine(fin_elements));
  fait("field", std::to_string(largeur_element));
  fait("largest", std::to_string(t_element::max));
  fait("pauseMs",
       std::to_string(
           std::chrono::duration_cast<std::chrono::milliseconds>(pause_animation).count()));
  fait("lengthPrompt", chaine(invite_longueur));
  fait("initialTitle", chaine(titre_initial));
  fait("finalTitle", chaine(titre_final));
  fait("continuePrompt", chaine(invite_continuer));
  fait("menu", menu);
  fait("menuColumns", std::to_string(largeur_ligne_menu));
  fait("widestColumns", std::to_string(largeur_menu_entier));
  fait("abnormalStatus", std::to_string(statut_anormal));
  return table + '}';
}

}  // namespace velmora
