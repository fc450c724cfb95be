// The platform in memory: standard input from a string, standard output and
// standard error into strings, a clock that moves only when slept on,
// storage from the heap, and the facts the program tells, kept as the page
// is told them. Each part can note how much standard output held at
// each of its calls, so a test can tell what had been written before a read,
// a sleep or a report.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "platform/platform.hpp"
#include "platform/tally.hpp"
#include "sorting/element.hpp"

namespace velmora::testing {

struct fake_output {
  std::string data;
  /// The size of each write that went through.
  std::vector<std::size_t> writes;
  std::size_t attempts = 0;
  /// Bytes accepted in all; a write that would pass it is refused, in the
  /// words of `refusal`.
  std::optional<std::size_t> capacity;
  std::string refusal = "No space left on device";
  /// Bytes accepted in all, as a pipe whose reader leaves after that many:
  /// a write takes what fits, and once none fits it is refused.
  std::optional<std::size_t> cut_at;
  /// The most bytes one write takes, as a pipe that is nearly full.
  std::size_t chunk = SIZE_MAX;
  /// Whether the bytes are kept in `data`; a benchmark keeps none.
  bool keep = true;
  const fake_output* watched = nullptr;
  std::vector<std::size_t> watched_sizes;

  /// Whether the pipe is cut and its reader has gone: a write is refused.
  bool reader_gone() const { return cut_at && data.size() >= *cut_at; }

  /// Takes up to `chunk` of `bytes`, or refuses them all.
  platform::transfer write(std::string_view bytes) {
    ++attempts;
    if (watched != nullptr) watched_sizes.push_back(watched->data.size());
    if (capacity && data.size() + bytes.size() > *capacity) return {0, refusal};
    if (reader_gone()) return {0, "Broken pipe"};
    std::size_t most = chunk;
    if (cut_at) most = std::min(most, *cut_at - data.size());
    const std::string_view taken = bytes.substr(0, most);
    if (keep) data.append(taken);
    writes.push_back(taken.size());
    return {taken.size(), std::nullopt};
  }
};

struct fake_input {
  std::string bytes;
  bool regular = false;
  /// The most bytes one read gives: 1 by default, as a terminal that
  /// delivers each key as it comes.
  std::size_t chunk = 1;
  /// Once the bytes are all read, they come again from the start.
  bool endless = false;
  /// A read gives no more than one line, as a terminal in its line mode.
  bool lines = false;
  /// A read at this offset fails, in the words of `failure`.
  std::optional<std::size_t> fail_at;
  std::string failure = "Input/output error";
  std::size_t next = 0;
  std::size_t reads = 0;
  const fake_output* watched = nullptr;
  std::vector<std::size_t> watched_sizes;

  platform::transfer read(std::span<char> into) {
    ++reads;
    if (watched != nullptr) watched_sizes.push_back(watched->data.size());
    if (fail_at && next == *fail_at) return {0, failure};
    if (endless && next == bytes.size()) next = 0;
    std::size_t count = std::min({into.size(), chunk, bytes.size() - next});
    if (const std::size_t end = bytes.find('\n', next); lines && end != std::string::npos) {
      count = std::min(count, end + 1 - next);
    }
    if (fail_at && *fail_at > next) count = std::min(count, *fail_at - next);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(next), count, into.begin());
    next += count;
    return {count, std::nullopt};
  }
};

struct fake_clock {
  std::chrono::nanoseconds time{1'000'000'000};
  /// How long a sleep of the given length really lasts; exact when unset.
  std::function<std::chrono::nanoseconds(std::chrono::milliseconds)> slept;
  std::vector<std::chrono::milliseconds> sleeps;
  const fake_output* watched = nullptr;
  std::vector<std::size_t> watched_sizes;

  void sleep(std::chrono::milliseconds duration) {
    sleeps.push_back(duration);
    if (watched != nullptr) watched_sizes.push_back(watched->data.size());
    time += slept ? slept(duration) : std::chrono::nanoseconds(duration);
  }
};

/// A fact the program told, as the page is told it: with how much standard
/// output had been given when it came and how many reads of standard input
/// had been made, and, for a drawing, its values and the tally of the
/// sort's steps since the drawing before. A sort's steps come only in a
/// drawing's tally.
struct noted_fact {
  fact what;
  std::size_t written = 0;
  std::size_t reads = 0;
  std::vector<int> values;
  std::string title;
  tally steps;
};

/// What a line read next answers, in the page's word for it.
inline const char* awaited_word(facts::awaited what) {
  switch (what) {
    case facts::awaited::choice:
      return "choice";
    case facts::awaited::length:
      return "length";
    case facts::awaited::return_key:
      return "return";
    case facts::awaited::line:
      return "line";
  }
  return "";
}

struct fake_storage {
  /// Bytes held at the most, in all, the console's and the vectors'; asking
  /// for more gets nothing.
  std::optional<std::size_t> capacity;
  std::size_t held = 0;
  /// Calls of obtain_bytes and obtain_storage, and those that got their room.
  std::size_t asked = 0;
  std::size_t obtained = 0;
};

class fake_platform final : public platform {
 public:
  explicit fake_platform(std::string input = "", bool regular = false) {
    in.bytes = std::move(input);
    in.regular = regular;
  }

  bool input_is_regular_file() const override { return in.regular; }
  transfer read_input(std::span<char> into) override { return in.read(into); }
  transfer write_some(standard_stream stream, std::string_view bytes) override {
    clock.time += write_takes;
    fake_output& to = stream == standard_stream::output ? out : err;
    if (to.reader_gone() && !broken_pipe) broken_pipe = held{out.data.size(), err.data.size()};
    return to.write(bytes);
  }
  std::chrono::nanoseconds now() override { return clock.time; }
  void sleep(std::chrono::milliseconds duration) override { clock.sleep(duration); }

  char* obtain_bytes(std::size_t size) noexcept override {
    return static_cast<char*>(obtain(size, [](std::size_t n) { return std::malloc(n); }));
  }
  void release_bytes(char* bytes, std::size_t size) noexcept override { release(bytes, size); }
  void* obtain_storage(std::size_t size) noexcept override {
    return obtain(size, [](std::size_t n) { return std::calloc(n, 1); });
  }
  void release_storage(void* storage, std::size_t size) noexcept override {
    release(storage, size);
  }
  void note(const fact& f) noexcept override {
    if (count(steps, f)) return;
    noted_fact n{f, out.data.size(), in.reads, {}, {}, {}};
    if (const auto* d = std::get_if<facts::drawing>(&f)) {
      const auto* elements = static_cast<const t_element*>(d->elements);
      for (std::size_t i = 0; i < d->count; ++i)
        n.values.push_back(static_cast<int>(elements[i].value()));
      n.title = d->title;
      n.steps = std::exchange(steps, {});
    }
    noted.push_back(std::move(n));
  }

  fake_input in;
  fake_output out;
  fake_output err;
  fake_clock clock;
  fake_storage storage;
  /// How long each write takes on the clock, as a slow terminal's.
  std::chrono::nanoseconds write_takes{0};
  /// What the two outputs held when a write first found a cut pipe's reader
  /// gone: where SIGPIPE ends a program on a POSIX system.
  struct held {
    std::size_t out = 0;
    std::size_t err = 0;
  };
  std::optional<held> broken_pipe;
  /// Every fact told but a sort's steps, in order; the steps since the
  /// last drawing.
  std::vector<noted_fact> noted;
  tally steps;

 private:
  template <typename Allocate>
  void* obtain(std::size_t size, Allocate allocate) noexcept {
    ++storage.asked;
    if (storage.capacity && storage.held + size > *storage.capacity) return nullptr;
    void* room = allocate(size);
    if (room == nullptr) return nullptr;
    storage.held += size;
    ++storage.obtained;
    return room;
  }
  void release(void* room, std::size_t size) noexcept {
    if (room == nullptr) return;
    std::free(room);
    storage.held -= size;
  }
};

/// A console over the in-memory platform. The input, the clock and standard
/// error watch standard output. `prepare`, given, makes the platform what a
/// test needs before the console takes its storage from it.
struct fake_console {
  explicit fake_console(std::string input, bool regular = false,
                        const std::function<void(fake_platform&)>& prepare = {})
      : sys(std::move(input), regular), con(prepared(sys, prepare)) {
    sys.in.watched = &sys.out;
    sys.err.watched = &sys.out;
    sys.clock.watched = &sys.out;
  }

  fake_platform sys;
  fake_input& in = sys.in;
  fake_output& out = sys.out;
  fake_output& err = sys.err;
  fake_clock& clock = sys.clock;
  console con;

 private:
  static fake_platform& prepared(fake_platform& sys,
                                 const std::function<void(fake_platform&)>& prepare) {
    if (prepare) prepare(sys);
    return sys;
  }
};

/// How reading goes on over `input` once `before` has read from it, told by
/// the console's own reads alone: `get` and `skip_line` in turn until the
/// input ends, once from a get and once from a skip_line, each outcome noted
/// with the bytes the system had still to give. Each order reads from a
/// console of its own, brought to the same point by `before`. What a console
/// has read but not taken shows only as what its reads give next: two inputs
/// whose reads go on alike leave the same text unread.
inline std::string reads_after(const std::string& input, bool regular = false,
                               const std::function<void(console&)>& before = {}) {
  std::string told;
  for (const bool get_first : {true, false}) {
    fake_console f(input, regular);
    if (before) before(f.con);
    told += get_first ? "from a get:" : "\nfrom a skip_line:";
    // Each get and skip_line after it takes at least one line or ends.
    for (std::size_t turn = 0; turn <= 2 * (input.size() + 1); ++turn) {
      const bool reading_get = (turn % 2 == 0) == get_first;
      try {
        if (reading_get) {
          told += " get " + std::to_string(get(f.con));
        } else {
          skip_line(f.con);
          told += " skip";
        }
      } catch (const end_error&) {
        told += reading_get ? " get: end" : " skip: end";
        break;
      } catch (const failure& failed) {
        told += std::string(reading_get ? " get: " : " skip: ") + failed.qualified_name();
      }
      told += " (" + std::to_string(f.in.bytes.size() - f.in.next) + " left)";
    }
  }
  return told;
}

}  // namespace velmora::testing
