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

class fake_platform;

/// What the row's limit is over the in-memory platform: as:N gives it N MiB
/// of storage, out:N a standard output whose reader leaves after N bytes,
/// err:... a standard error that refuses every write.
void limit_in_memory(const session& s, fake_platform& memory);

/// A row's dialogue in process, its input read a line at a time as a
/// terminal in its line mode gives it, under the row's limit.
struct typed_dialogue {
  std::string out;
  std::string err;
  int status = -1;
  /// How much standard output held at each read of input: where the user,
  /// at a terminal, typed each line, and then the end of input if the row
  /// ends with it.
  std::vector<std::size_t> reads;
};
typed_dialogue dialogue_at_a_terminal(const session& s);

/// Every row of the table in `path`, in order. Throws std::runtime_error
/// naming the line of a row that cannot be read.
std::vector<session> read_sessions(const std::string& path);

}  // namespace velmora::testing
