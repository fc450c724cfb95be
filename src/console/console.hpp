// The console: every read of standard input and every write to standard
// output and standard error goes through these operations, over the platform
// they are given.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/failures.hpp"
#include "platform/platform.hpp"

namespace velmora {

/// Writes gather here between the points where they must be visible, so that a
/// drawing reaches the system as one write. A longer text passes in pieces.
inline constexpr std::size_t output_buffer_size = std::size_t{64} * 1024;
/// Input is read from the system in blocks of this size at most.
inline constexpr std::size_t input_block_size = std::size_t{64} * 1024;

/// The state of the standard streams for one run: the input block and the
/// character given back, the output buffer, whether a line is begun. Created
/// once, in main or in a test, and passed to whatever reads or writes. What it
/// keeps is the console operations' own: its type is complete only in their
/// files, so everything else reads and writes through the operations below.
class console {
 public:
  explicit console(platform& sys) noexcept;
  ~console();
  console(const console&) = delete;
  console& operator=(const console&) = delete;

  /// Whether the console had the memory it keeps. One that did not takes
  /// no operation but end_unstarted: every other throws storage_error.
  bool started() const noexcept { return state_ != nullptr; }
  platform& sys() noexcept { return sys_; }

  struct state;
  /// The state of a started console, for the console's operations.
  state& inside() {
    if (!started()) not_started();
    return *state_;
  }

 private:
  [[noreturn, gnu::cold, gnu::noinline]] static void not_started();

  platform& sys_;
  /// Only a console that had all the memory it keeps has a state.
  state* state_ = nullptr;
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

/// Waits at least `duration` on the monotonic clock, after making every
/// earlier write visible.
void delay_for(console& c, std::chrono::nanoseconds duration);

// ---- What the program does, for a system that shows it.

/// How many bytes have been written to standard output so far, those still
/// in the buffer included.
std::uint64_t output_offset(console& c);
/// Tells the platform what the program does, as it does it.
inline void tell(console& c, const fact& f) noexcept { c.sys().note(f); }

// ---- The end of the program. Each returns the exit status.

/// The exit status of an abnormal end.
inline constexpr int abnormal_status = 1;

/// What the report of a console that could not start says.
inline constexpr std::string_view unstarted_message =
    "start-up: no memory for the console's buffers";
/// The end of a program whose console did not start: the report of a
/// storage error on standard error, written with nothing allocated; 1.
int end_unstarted(console& c);
/// Finishes the last line; 0, or the report and 1 if standard output fails.
int end_normally(console& c);
/// Finishes the last line, writes the report of `f` on standard error; 1.
int end_abnormally(console& c, const failure& f);
/// The same for a failure told by its qualified name and message alone,
/// where making one may not be possible: nothing is allocated.
int end_abnormally(console& c, std::string_view qualified_name, std::string_view message) noexcept;

}  // namespace velmora
