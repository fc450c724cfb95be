// In-memory stand-ins for the console's streams and clock, and a console built
// over them. Each fake can note how much a watched sink held at each of its
// calls, so a test can tell what had been written before a read, a sleep or a
// report.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"

namespace velmora::testing {

class fake_sink final : public byte_sink {
 public:
  void write(std::string_view bytes) override {
    ++attempts;
    if (watched != nullptr) watched_sizes.push_back(watched->data.size());
    if (capacity && data.size() + bytes.size() > *capacity) {
      throw device_error("fake sink: no space left");
    }
    data.append(bytes);
    writes.push_back(bytes.size());
  }

  std::string data;
  std::vector<std::size_t> writes;
  std::size_t attempts = 0;
  /// Bytes accepted in all; a write that would pass it is refused.
  std::optional<std::size_t> capacity;
  const fake_sink* watched = nullptr;
  std::vector<std::size_t> watched_sizes;
};

class fake_source final : public byte_source {
 public:
  explicit fake_source(std::string bytes, bool regular = false)
      : bytes_(std::move(bytes)), regular_(regular) {}

  std::optional<unsigned char> read() override {
    if (watched != nullptr) watched_sizes.push_back(watched->data.size());
    if (fail_at && next_ == *fail_at) throw device_error("fake source: read failed");
    if (next_ == bytes_.size()) return std::nullopt;
    return static_cast<unsigned char>(bytes_[next_++]);
  }
  bool regular_file() const override { return regular_; }

  std::size_t consumed() const { return next_; }

  /// A read at this offset fails.
  std::optional<std::size_t> fail_at;
  const fake_sink* watched = nullptr;
  std::vector<std::size_t> watched_sizes;

 private:
  std::string bytes_;
  std::size_t next_ = 0;
  bool regular_;
};

class fake_clock final : public clock_source {
 public:
  std::chrono::nanoseconds now() override { return time; }
  void sleep(std::chrono::milliseconds duration) override {
    sleeps.push_back(duration);
    if (watched != nullptr) watched_sizes.push_back(watched->data.size());
    time += slept ? slept(duration) : std::chrono::nanoseconds(duration);
  }

  std::chrono::nanoseconds time{1'000'000'000};
  /// How long a sleep of the given length really lasts; exact when unset.
  std::function<std::chrono::nanoseconds(std::chrono::milliseconds)> slept;
  std::vector<std::chrono::milliseconds> sleeps;
  const fake_sink* watched = nullptr;
  std::vector<std::size_t> watched_sizes;
};

/// A console over in-memory input, output and clock. The clock and the error
/// sink watch standard output.
struct fake_console {
  explicit fake_console(std::string input, bool regular = false)
      : in(std::move(input), regular), con(in, out, err, clock) {
    in.watched = &out;
    err.watched = &out;
    clock.watched = &out;
  }

  /// Every character of input that no read has taken yet.
  std::string unread() {
    std::string rest;
    for (int ch = detail::read_char(con, "test"); ch != detail::end_of_input;
         ch = detail::read_char(con, "test")) {
      rest += static_cast<char>(ch);
    }
    return rest;
  }

  fake_source in;
  fake_sink out;
  fake_sink err;
  fake_clock clock;
  console con;
};

}  // namespace velmora::testing
