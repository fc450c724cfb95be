// The console's own: what it keeps of the standard streams between
// operations, and the primitive reads and writes that every console operation
// is built on. Only the console's files include it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "console/console.hpp"

namespace velmora {

/// Bytes the console keeps, had from the platform and given back to it: a
/// console short of memory then fails as a vector does, where the system
/// says so, with nothing thrown.
class block {
 public:
  block(platform& sys, std::size_t size) noexcept
      : sys_(sys), size_(size), bytes_(sys.obtain_bytes(size)) {}
  ~block() { sys_.release_bytes(bytes_, size_); }
  block(const block&) = delete;
  block& operator=(const block&) = delete;

  /// Whether the platform had the room.
  bool had() const noexcept { return bytes_ != nullptr; }
  std::span<char> bytes() noexcept { return {bytes_, size_}; }
  std::span<const char> bytes() const noexcept { return {bytes_, size_}; }

 private:
  platform& sys_;
  std::size_t size_;
  char* bytes_;
};

/// What a read gives at the end of input, in place of a character.
inline constexpr int end_of_input = -1;
/// No byte read after a CR waits to be delivered.
inline constexpr int nothing_after_cr = -2;

struct console::state {
  explicit state(platform& sys) noexcept;

  platform& sys;
  /// Decided once, at start-up: only then is FF a page terminator.
  const bool input_is_file;
  block input_block;
  std::size_t input_next = 0;
  std::size_t input_end = 0;
  /// The end of input, once seen, stays: a user who has ended input at a
  /// terminal is not asked to end it again.
  bool input_ended = false;
  /// The one character given back by the last read, if any.
  std::optional<int> pushed_back;
  /// The byte read after a CR to see whether it ends a line, not yet
  /// delivered: a byte, end_of_input, or nothing_after_cr when none waits.
  int after_cr = nothing_after_cr;

  block output_buffer;
  std::size_t buffered = 0;
  /// Every byte committed to the buffer since the start, for the facts.
  std::uint64_t committed = 0;
  /// Why standard output refused a write. Once it has, every later write
  /// fails at once, so that a full or closed output cannot leave the program
  /// looping on its input.
  std::optional<std::string> output_refusal;
  /// Whether the last byte written ended a line, or nothing is written yet:
  /// the one thing the ends of the program ask of the column.
  bool at_line_start = true;
};

namespace streams {

using velmora::end_of_input;

/// The next character of input, a CR LF pair given as one LF, or end_of_input.
/// What was written is handed to standard output before the system is asked
/// for more input. `operation` names the caller in a device error.
int read_char(console::state& s, const char* operation);
/// REQUIRES: nothing pushed back already.
void push_back(console::state& s, int ch);

/// Hands the buffered writes to standard output.
void flush(console::state& s, const char* operation);
/// Room at the end of the output buffer, at least one byte: the buffer is
/// handed to standard output first when it is full.
std::span<char> reserve(console::state& s, const char* operation);
/// Makes the first `count` bytes of the room reserved last part of the output.
void commit(console::state& s, std::size_t count);

}  // namespace streams
}  // namespace velmora
