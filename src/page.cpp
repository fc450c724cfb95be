// The browser's module hands the page the table of what it learns of the
// program before it runs: its texts, widths, bounds and pause, the
// program's own. It is exported by its own mark, and named nowhere else but
// where the page calls it; what the program does as it runs, it tells
// through its platform.
#include <emscripten/emscripten.h>

#include <string>

#include "facts.hpp"

extern "C" {

/// The table of facts, in JSON; made once, for the module's life.
EMSCRIPTEN_KEEPALIVE const char* velmora_facts() {
  static const std::string facts = velmora::page_facts();
  return facts.c_str();
}
}
