// Bytes as a test's message shows them: a control byte never reaches the
// terminal, it is written as its escape.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace velmora::testing {

/// `bytes` in double quotes, with C's escapes for LF, CR, tab and FF, and
/// \xHH for every other byte outside printable ASCII.
inline std::string printable(std::string_view bytes) {
  std::string shown = "\"";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\n':
        shown += "\\n";
        break;
      case '\r':
        shown += "\\r";
        break;
      case '\t':
        shown += "\\t";
        break;
      case '\f':
        shown += "\\f";
        break;
      case '"':
        shown += "\\\"";
        break;
      case '\\':
        shown += "\\\\";
        break;
      default:
        if (byte < 0x20 || byte >= 0x7F) {
          char escape[5];
          std::snprintf(escape, sizeof escape, "\\x%02X", byte);
          shown += escape;
        } else {
          shown += ch;
        }
    }
  }
  return shown + "\"";
}

}  // namespace velmora::testing
