// The table of real-program sessions that every place runs, read from its
// text file, and what each row asks of a launch and of the same dialogue in
// process.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

struct session {
  std::string name;
  /// "pipe", "file" or "terminal".
  std::string stdin_kind;
  /// Empty, or "as", "out" or "err" with its value after the colon.
  std::string limit;
  std::string limit_value;
  /// The bytes given; at a terminal, up to the end-of-input key.
  std::string input;
  /// Whether the input, at a terminal, ends with the end-of-input key.
  bool typed_end = false;
};

/// Every row of the table in `path`, in order. Throws std::runtime_error
/// naming the line of a row that cannot be read.
std::vector<session> read_sessions(const std::string& path);

/// The input escapes of the table: \n \r \f \t \\ \| \xHH; \z is the end of
/// input and is returned as its position, if any, at the end of the text.
std::string unescape(const std::string& text, bool& typed_end);

}  // namespace velmora::testing
