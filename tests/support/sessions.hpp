// The table of real-program sessions that every place runs, read from its
// text file, and what each row asks of a launch and of the same dialogue in
// process.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/fakes.hpp"

namespace velmora::testing {

/// How standard input comes, in a row and in a launch: `terminal`, a
/// pseudo-terminal in its usual line mode, the input typed on it; `closed`,
/// no descriptor at all; `directory`, a folder opened for reading;
/// `nonblocking`, a pipe whose input comes only after a second, standard
/// output a pipe too, both left non-blocking on the program's side.
enum class input_kind { pipe, file, closed, directory, terminal, nonblocking };

/// What the row does to a stream or to memory.
enum class limit_kind {
  none,
  /// The address space limited to `limit_value` MiB; the dialogue in process
  /// then has that much storage. 0: limited to the least in which the system
  /// loads the program, and no storage in process.
  address_space,
  /// Standard output read through a pipe closed after `limit_value` bytes;
  /// 0 is a pipe whose reader has gone.
  output_cut,
  output_full,
  output_closed,
  errors_full,
  errors_closed,
  /// Standard error read through a pipe closed after `limit_value` bytes.
  errors_cut,
};

struct session {
  std::string name;
  input_kind in = input_kind::pipe;
  limit_kind limit = limit_kind::none;
  std::size_t limit_value = 0;
  /// The bytes given; at a terminal, up to the end-of-input key.
  std::string input;
  /// Whether the input, at a terminal, ends with the end-of-input key.
  bool typed_end = false;
};

/// The row's stdin and limit fields as the table writes them.
std::string stdin_text(const session& s);
std::string limit_text(const session& s);

class fake_platform;

/// The row's streams and limit over the in-memory platform, each stream
/// refusing as the system words it: as:N gives it N MiB of storage, out:N a
/// standard output whose reader leaves after N bytes, out:full and
/// out:closed, err:full and err:closed a stream that refuses every write, a
/// closed stdin or a directory one that refuses every read.
void limit_in_memory(const session& s, fake_platform& memory);

/// One thing a user types at a terminal: once standard output holds `at`
/// bytes, the program waits for input; `text` is typed, then Return when
/// `ends_line`, else the key that ends input (with `text` empty: input ends).
struct typed_step {
  std::size_t at = 0;
  std::string text;
  bool ends_line = false;
};

/// A row's dialogue in process, its input read a line at a time as a
/// terminal in its line mode gives it, under the row's limit, and what a
/// user types to give it that input: one step each time the program waits.
struct typed_dialogue {
  std::string out;
  std::string err;
  int status = -1;
  std::vector<typed_step> steps;
  /// What the program told as it ran, as the page is told it.
  std::vector<noted_fact> facts;
};
typed_dialogue dialogue_at_a_terminal(const session& s);

/// Every row of the table in `path`, in order. Throws std::runtime_error
/// naming the line of a row that cannot be read.
std::vector<session> read_sessions(const std::string& path);

}  // namespace velmora::testing
