// The browser's module hands the page what it learns of the program: the
// table of facts, the menu number a line gives and the drawings of a pass,
// each the program's own, called by the page through the module. Each is
// exported by its own mark, and named nowhere else but where the page calls it.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>

#include "dialogue.hpp"
#include "facts.hpp"

extern "C" {

/// The table of facts, in JSON; made once, for the module's life.
EMSCRIPTEN_KEEPALIVE const char* velmora_facts() {
  static const std::string facts = velmora::page_facts();
  return facts.c_str();
}

EMSCRIPTEN_KEEPALIVE int velmora_choice(const char* line) { return velmora::choice_of(line); }

/// A count crosses into the page as a double: exact up to 2^53. A length
/// the program would not take, a fraction or not a number gives 0.
EMSCRIPTEN_KEEPALIVE double velmora_drawings(int choice, double length) {
  // Only a whole number within int64's range converts; the counts refuse
  // every length the program would not take.
  if (!(std::fabs(length) <= 0x1p62) || std::trunc(length) != length) return 0;
  return static_cast<double>(velmora::drawings_of(choice, static_cast<std::int64_t>(length)));
}
}
