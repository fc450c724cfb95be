// Everything the program asks of the operating system, behind one interface:
// standard input, output and error, a monotonic clock with its sleep, the
// console's buffers of bytes, the storage of a vector's elements, and the
// facts of what the program does, for a system that shows them. Each
// system implements it in a file of its own here; the tests and the
// benchmarks implement it in memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

enum class standard_stream { output, errors };

/// How much before its time a sleep may end on any system: one tick of the
/// coarsest system timer, Windows' 15.625 ms by default.
inline constexpr std::chrono::milliseconds sleep_tick{16};

/// Why the system refused a read or a write, in its own words ("No space left
/// on device"); nothing when it did not refuse.
using refusal = std::optional<std::string>;

/// What the program does, told the moment it does it, with the values of
/// its own memory: a system that shows the program (the page) learns it
/// from these, and never from the text the program writes. Positions are
/// the vector's indexes, 1..N.
namespace facts {

/// What a line read next answers.
enum class awaited : std::uint8_t {
  choice,      // the menu's prompt
  length,      // the length's prompt
  return_key,  // the wait after the final vector
  line,        // a line to pass after a failed pass
};

/// The program is about to read a line, which answers `what`.
struct waits {
  awaited what;
};
/// The menu took the sort of this menu number.
struct chosen {
  int choice;
};
/// A pass begins: the menu number of its sort, its length, how many
/// drawings it shows, the initial and the final ones included, and whether
/// its sort moves elements by shifts rather than by exchanges.
struct pass_begins {
  int choice;
  std::int64_t length;
  std::int64_t drawings;
  bool shifts;
};
/// The sort compared two elements.
struct compared {};
/// The sort exchanged the elements at these positions: two element writes.
struct exchanged {
  std::int64_t first;
  std::int64_t second;
};
/// The sort moved the element at `from` to `to`: one element write.
struct shifted {
  std::int64_t from;
  std::int64_t to;
};
/// The sort stored the value it held at `at`: one element write.
struct stored {
  std::int64_t at;
};
/// A drawing's fields are about to be written, from the output's byte `at`
/// (all the bytes written to standard output before them): the `count`
/// elements at `elements`, 32-bit integers in the program's memory, and
/// the title above the drawing, empty for a bare one.
struct drawing {
  std::uint64_t at;
  const void* elements;
  std::size_t count;
  std::string_view title;
};
/// The program ends with this exit status.
struct ended {
  int status;
};

}  // namespace facts

using fact =
    std::variant<facts::waits, facts::chosen, facts::pass_begins, facts::compared, facts::exchanged,
                 facts::shifted, facts::stored, facts::drawing, facts::ended>;

class platform {
 public:
  virtual ~platform() = default;

  /// Whether standard input is a regular file, as opposed to a terminal, a
  /// console or a pipe. Asked once, at start-up.
  virtual bool input_is_regular_file() const = 0;

  /// What one read or write moved, or why the system refused it.
  struct transfer {
    /// How many bytes; for a read, 0 at the end of input.
    std::size_t count = 0;
    refusal refused;
  };
  /// Reads what standard input has, up to `into.size()` bytes, waiting for at
  /// least one. A terminal gives a line at a time, so this never waits for
  /// more than the user has typed.
  virtual transfer read_input(std::span<char> into) = 0;
  /// Writes some of `bytes`, at least one unless refused. A call cut short
  /// by a signal before it moved anything is made again.
  virtual transfer write_some(standard_stream stream, std::string_view bytes) = 0;

  /// A clock that never runs backwards and ignores changes of the wall clock.
  virtual std::chrono::nanoseconds now() = 0;
  /// May end late, and early by up to sleep_tick; callers that need a
  /// deadline check the clock.
  virtual void sleep(std::chrono::milliseconds duration) = 0;

  /// Room for `size` bytes, not zeroed, or nullptr when it cannot be had:
  /// a console short of memory then fails as a vector does, with nothing
  /// thrown. Its pages are touched only when used.
  virtual char* obtain_bytes(std::size_t size) noexcept = 0;
  /// REQUIRES: `bytes` came from obtain_bytes(size), or is nullptr.
  virtual void release_bytes(char* bytes, std::size_t size) noexcept = 0;

  /// Room for a vector's elements: `size` zeroed bytes, aligned for any
  /// object, or nullptr when they cannot be had. A long vector's pages are
  /// neither touched before the fill nor kept after it.
  virtual void* obtain_storage(std::size_t size) noexcept = 0;
  /// REQUIRES: `storage` came from obtain_storage(size), or is nullptr.
  virtual void release_storage(void* storage, std::size_t size) noexcept = 0;

  /// What the program does, as it happens. A system that does not show the
  /// program has nothing to do with it.
  virtual void note(const fact& f) noexcept { static_cast<void>(f); }
};

/// The system the program runs on, its standard streams prepared: one object
/// for the program's life, made at the first call with no allocation, so
/// that a program short of memory still has its streams to report on.
platform& native_platform();

}  // namespace velmora
