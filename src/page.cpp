// The browser's module hands the page what it learns of the program: the
// table of facts, the menu number a line gives and the drawings of a pass,
// each the program's own, called by the page through the module. Each is
// exported by its own mark, and named nowhere else but where the page calls it.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>

#include "dialogue.hpp"
#include "faits.hpp"

extern "C" {

/// The table of facts, in JSON; made once, for the module's life.
EMSCRIPTEN_KEEPALIVE const char* velmora_faits() {
  static const std::string faits = velmora::faits_de_la_page();
  return faits.c_str();
}

EMSCRIPTEN_KEEPALIVE int velmora_choix(const char* ligne) { return velmora::choix_de(ligne); }

/// A count crosses into the page as a double: exact up to 2^53. A length
/// the program would not take, a fraction or not a number gives 0.
EMSCRIPTEN_KEEPALIVE double velmora_dessins(int choix, double longueur) {
  // Only a whole number within int64's range converts; the counts refuse
  // every length the program would not take.
  if (!(std::fabs(longueur) <= 0x1p62) || std::trunc(longueur) != longueur) return 0;
  return static_cast<double>(velmora::dessins_de(choix, static_cast<std::int64_t>(longueur)));
}
}
