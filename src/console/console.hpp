// The console: every read of standard input and every write to standard
// output and standard error goes through these operations, over the platform
// they are given.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/failures.hpp"
#include "platform/platform.hpp"

namespace velmora {

/// Writes gather here between the points where they must be visible, so that a
/// drawing reaches the system as one write. A longer text passes in pieces.
inline constexpr std::size_t output_buffer_size = std::size_t{64} * 1024;
/// Input is read from the system in blocks of this size at most.
inline constexpr std::size_t input_block_size = std::size_t{64} * 1024;

class console;

namespace detail {

inline constexpr int end_of_input = -1;

/// The next character of input, a CR LF pair given as one LF, or end_of_input.
/// What was written is handed to standard output before the system is asked
/// for more input. `operation` names the caller in a device error.
int read_char(console& c, const char* operation);
/// REQUIRES: nothing pushed back already.
void push_back(console& c, int ch);
/// Whether FF is a page terminator: only when input is a regular file.
bool input_is_file(const console& c);
/// Hands the buffered writes to standard output.
void flush(console& c, const char* operation);
/// Whether the current standard-output line has characters on it.
bool line_unfinished(const console& c);

/// The output buffer's own operations; defined with the console's code only.
struct output_buffer;

}  // namespace detail

/// The state of the standard streams for one run: the input block and the
/// character given back, the output buffer, whether a line is begun. Created once, in main
/// or in a test, and passed to whatever reads or writes. Only the primitive
/// operations named below see inside it; every other operation is built on
/// them.
class console {
 public:
  explicit console(platform& system);
  console(const console&) = delete;
  console& operator=(const console&) = delete;

 private:
  friend int detail::read_char(console& c, const char* operation);
  friend void detail::push_back(console& c, int ch);
  friend bool detail::input_is_file(const console& c);
  friend void detail::flush(console& c, const char* operation);
  friend bool detail::line_unfinished(const console& c);
  friend struct detail::output_buffer;
  friend void delay_for(console& c, std::chrono::nanoseconds duration);
  friend int end_abnormally(console& c, const failure& f);

  platform& system_;
  /// Decided once, at start-up.
  const bool input_is_file_;
  std::unique_ptr<unsigned char[]> input_block_;
  std::size_t input_next_ = 0;
  std::size_t input_end_ = 0;
  /// The end of input, once seen, stays: a user who has ended input at a
  /// terminal is not asked to end it again.
  bool input_ended_ = false;
  /// The one character given back by the last read, if any.
  std::optional<int> pushed_back_;
  /// The byte read after a CR to see whether it ends a line; not yet delivered.
  std::optional<std::optional<unsigned char>> byte_after_cr_;

  std::unique_ptr<char[]> output_buffer_;
  std::size_t buffered_ = 0;
  /// Why standard output refused a write. Once it has, every later write
  /// fails at once, so that a full or closed output cannot leave the program
  /// looping on its input.
  std::optional<std::string> output_refusal_;
  /// Whether the last byte written ended a line, or nothing is written yet:
  /// the one thing the ends of the program ask of the column.
  bool at_line_start_ = true;
};

// ---- Input

/// Reads one integer: skips blanks and line ends, collects a number text and
/// converts it. Leaves the character that ended the text unread.
/// Throws data_error, end_error or device_error.
std::int32_t get(console& c);

/// Discards the rest of the current input line, its terminator included.
/// Throws end_error when no character at all is left, or device_error.
void skip_line(console& c);

// ---- Output: each throws device_error when standard output refuses a write.

void put(console& c, std::string_view text);
void put_line(console& c, std::string_view text);
/// REQUIRES: count >= 1, or range_error.
void new_line(console& c, int count = 1);
/// The decimal image, right-aligned in a field of at least `width` characters.
void put_integer(console& c, std::int32_t value, int width);
/// `name` left-aligned in a field of at least `width` characters.
void put_name(console& c, std::string_view name, int width);

/// Writes, for each of `values` in order, its image of `width` characters:
/// the image of v is `images[v * width, (v + 1) * width)`. One call writes a
/// whole row of fields, however long, without formatting each one.
/// REQUIRES: width >= 1 and every value below images.size() / width.
void put_images(console& c, std::span<const std::int32_t> values, std::string_view images,
                std::size_t width);

/// Waits at least `duration` on the monotonic clock, after making every
/// earlier write visible.
void delay_for(console& c, std::chrono::nanoseconds duration);

// ---- The end of the program. Each returns the exit status.

/// Finishes the last line; 0, or the report and 1 if standard output fails.
int end_normally(console& c);
/// Finishes the last line, writes the report of `f` on standard error; 1.
int end_abnormally(console& c, const failure& f);

}  // namespace velmora
