// What the page learns of the program from the program itself: its texts,
// widths, bounds and pause, as one table, so that the page states none of
// them again.
#pragma once

#include <string>

namespace velmora {

/// The table, in JSON: each fact under the name the program gives it.
std::string page_facts();

}  // namespace velmora
