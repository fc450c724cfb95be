#include "facts.hpp"

#include <chrono>
#include <string_view>

#include "console/console.hpp"
#include "dialogue.hpp"
#include "sorting/vecteur.hpp"

namespace velmora {
namespace {

// A JSON string: the program's texts are plain ASCII, but a quote or a
// backslash would still be written as JSON needs it.
std::string json_string(std::string_view text) {
  std::string s(1, '"');
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') s += '\\';
    s += ch;
  }
  s += '"';
  return s;
}

}  // namespace

std::string page_facts() {
  std::string table;
  // Each fact under the name the page reads it by, in the order given.
  const auto fact = [&table](std::string_view name, const std::string& value) {
    table += table.empty() ? '{' : ',';
    table += json_string(name);
    table += ':';
    table += value;
  };
  std::string menu;
  for (const std::string_view name : menu_names) {
    menu += menu.empty() ? '[' : ',';
    menu += json_string(name);
  }
  menu += ']';
  fact("opening", json_string(opening));
  fact("closing", json_string(closing));
  fact("fieldWidth", std::to_string(field_width));
  fact("largest", std::to_string(t_element::max));
  fact("pauseMs",
       std::to_string(
           std::chrono::duration_cast<std::chrono::milliseconds>(animation_pause).count()));
  fact("menuNames", menu);
  fact("menuColumns", std::to_string(menu_columns));
  fact("menuBlockColumns", std::to_string(menu_block_columns));
  fact("widestColumns", std::to_string(widest_columns));
  fact("abnormalStatus", std::to_string(abnormal_status));
  return table + '}';
}

}  // namespace velmora
