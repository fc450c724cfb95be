// Console output, the line-skipping read, the pause and the program's ends.
#include "console/console.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "console/streams.hpp"

namespace velmora {

// The blocks are the platform's bytes, whose pages are touched only when used.
console::state::state(platform& sys) noexcept
    : sys(sys),
      input_is_file(sys.input_is_regular_file()),
      input_block(sys, input_block_size),
      output_buffer(sys, output_buffer_size) {}

// Nothing is thrown while memory is short, where the exception itself may
// not be had: the state's room comes from malloc, which says so by nullptr
// (the C++ runtime's nothrow new throws and catches inside).
console::console(platform& sys) noexcept : sys_(sys) {
  void* room = std::malloc(sizeof(state));
  if (room == nullptr) return;
  auto* made = new (room) state(sys);
  if (made->input_block.had() && made->output_buffer.had()) {
    state_ = made;
    return;
  }
  made->~state();
  std::free(room);
}

console::~console() {
  if (state_ == nullptr) return;
  state_->~state();
  std::free(state_);
}

void console::not_started() { throw storage_error("the console did not start: no memory"); }

namespace {

// Writes every byte of `bytes` to `stream`, or tells why the system would not.
refusal write_all(platform& sys, standard_stream stream, std::string_view bytes) {
  while (!bytes.empty()) {
    const platform::transfer wrote = sys.write_some(stream, bytes);
    if (wrote.refused) return wrote.refused;
    if (wrote.count == 0) return "nothing written";
    bytes.remove_prefix(wrote.count);
  }
  return std::nullopt;
}

// The abnormal-end report on standard error, with nothing allocated: an end
// reached because memory ran out must still tell it. It is gathered in room
// of its own and written at once, or in pieces if it is longer than that.
// If standard error refuses it, nowhere is left to tell it; the exit status
// still does.
void write_report(platform& sys, std::string_view qualified_name,
                  std::string_view message) noexcept {
  const std::string_view pieces[] = {"\nraised ", qualified_name, message.empty() ? "" : " : ",
                                     message, "\n"};
  std::array<char, 1024> room;
  std::size_t used = 0;
  for (const std::string_view piece : pieces) {
    if (used + piece.size() > room.size()) {
      used = room.size() + 1;
      break;
    }
    std::memcpy(room.data() + used, piece.data(), piece.size());
    used += piece.size();
  }
  try {
    if (used <= room.size()) {
      static_cast<void>(write_all(sys, standard_stream::errors, {room.data(), used}));
      return;
    }
    // A standard error that refuses one piece refuses the next at once.
    for (const std::string_view piece : pieces) {
      static_cast<void>(write_all(sys, standard_stream::errors, piece));
    }
  } catch (...) {
    // The words of a refusal could not be kept: standard error is gone as well.
  }
}

}  // namespace

namespace streams {

int read_char(console::state& s, const char* operation) {
  if (s.pushed_back) {
    const int ch = *s.pushed_back;
    s.pushed_back.reset();
    return ch;
  }
  // The next byte of the stream, or end_of_input; the one read after a CR
  // comes first.
  const auto next_byte = [&]() -> int {
    if (s.after_cr != nothing_after_cr) return std::exchange(s.after_cr, nothing_after_cr);
    // Everything written shows before any input is read: the system may
    // wait for the user.
    flush(s, operation);
    if (s.input_next == s.input_end) {
      if (s.input_ended) return end_of_input;
      const platform::transfer got = s.sys.read_input(s.input_block.bytes());
      if (got.refused) {
        throw device_error(std::string(operation) + ": standard input: read failed (" +
                           *got.refused + ")");
      }
      if (got.count == 0) {
        s.input_ended = true;
        return end_of_input;
      }
      s.input_next = 0;
      s.input_end = got.count;
    }
    return static_cast<unsigned char>(s.input_block.bytes()[s.input_next++]);
  };
  const int byte = next_byte();
  if (byte == '\r') {
    const int next = next_byte();
    if (next == '\n') return '\n';
    s.after_cr = next;
  }
  return byte;
}

void push_back(console::state& s, int ch) { s.pushed_back = ch; }

void flush(console::state& s, const char* operation) {
  if (s.buffered == 0) return;
  const std::string_view pending(s.output_buffer.bytes().data(), s.buffered);
  s.buffered = 0;
  if (refusal refused = write_all(s.sys, standard_stream::output, pending)) {
    s.output_refusal = "standard output: write refused (" + *refused + ")";
    throw device_error(std::string(operation) + ": " + *s.output_refusal);
  }
}

std::span<char> reserve(console::state& s, const char* operation) {
  if (s.output_refusal) {
    throw device_error(std::string(operation) + ": earlier write refused, " + *s.output_refusal);
  }
  if (s.buffered == output_buffer_size) flush(s, operation);
  return s.output_buffer.bytes().subspan(s.buffered);
}

void commit(console::state& s, std::size_t count) {
  if (count == 0) return;
  s.buffered += count;
  s.committed += count;
  s.at_line_start = s.output_buffer.bytes()[s.buffered - 1] == '\n';
}

}  // namespace streams

namespace {

void emit(console::state& s, std::string_view bytes, const char* operation) {
  while (!bytes.empty()) {
    const std::span<char> room = streams::reserve(s, operation);
    const std::size_t n = std::min(bytes.size(), room.size());
    std::memcpy(room.data(), bytes.data(), n);
    streams::commit(s, n);
    bytes.remove_prefix(n);
  }
}

void emit_spaces(console::state& s, std::size_t count, const char* operation) {
  static constexpr std::string_view spaces = "                ";
  while (count > 0) {
    const std::size_t n = std::min(count, spaces.size());
    emit(s, spaces.substr(0, n), operation);
    count -= n;
  }
}

std::size_t padding(int width, std::size_t length, const char* operation) {
  if (width < 0) throw range_error(std::string(operation) + ": negative field width");
  const auto field = static_cast<std::size_t>(width);
  return field > length ? field - length : 0;
}

// Every end starts by finishing an unfinished line, and leaves nothing buffered.
void finish(console::state& s) {
  if (!s.at_line_start) emit(s, "\n", "new_line");
  streams::flush(s, "end of program");
}

}  // namespace

void skip_line(console& c) {
  using streams::end_of_input;
  using streams::read_char;
  console::state& s = c.inside();
  int ch = read_char(s, "skip_line");
  if (ch == end_of_input) throw end_error("skip_line: no character left in input");
  while (ch != '\n') {
    ch = read_char(s, "skip_line");
    if (ch == end_of_input) return;
  }
  // A page terminator right after a line terminator goes with it in a file.
  if (s.input_is_file) {
    ch = read_char(s, "skip_line");
    if (ch != '\f' && ch != end_of_input) streams::push_back(s, ch);
  }
}

void put(console& c, std::string_view text) { emit(c.inside(), text, "put"); }

void put_line(console& c, std::string_view text) {
  emit(c.inside(), text, "put_line");
  emit(c.inside(), "\n", "put_line");
}

void new_line(console& c, int count) {
  if (count < 1) throw range_error("new_line: count below 1");
  for (int i = 0; i < count; ++i) emit(c.inside(), "\n", "new_line");
}

void put_integer(console& c, std::int32_t value, int width) {
  std::array<char, 12> image{};
  const auto end = std::to_chars(image.data(), image.data() + image.size(), value).ptr;
  const auto length = static_cast<std::size_t>(end - image.data());
  const std::size_t spaces = padding(width, length, "put_integer");
  emit_spaces(c.inside(), spaces, "put_integer");
  emit(c.inside(), std::string_view(image.data(), length), "put_integer");
}

void put_name(console& c, std::string_view name, int width) {
  const std::size_t spaces = padding(width, name.size(), "put_name");
  emit(c.inside(), name, "put_name");
  emit_spaces(c.inside(), spaces, "put_name");
}

void delay_for(console& c, std::chrono::nanoseconds duration) {
  using std::chrono::milliseconds;
  using std::chrono::nanoseconds;
  console::state& s = c.inside();
  streams::flush(s, "delay_for");
  const nanoseconds deadline = s.sys.now() + duration;
  nanoseconds remaining = duration;
  while (remaining > nanoseconds::zero()) {
    // Nearest whole millisecond, a half rounding up: a remainder under half a
    // millisecond sleeps 0 ms, again and again until the deadline has passed.
    s.sys.sleep(milliseconds((remaining.count() + 500'000) / 1'000'000));
    remaining = deadline - s.sys.now();
  }
}

std::uint64_t output_offset(console& c) { return c.inside().committed; }

int end_unstarted(console& c) {
  // The report from the failure's own words, in pieces: nothing is
  // allocated, unless standard error refuses, when the words of its refusal
  // are not kept.
  write_report(c.sys(), storage_error::qualified_name_of, unstarted_message);
  return abnormal_status;
}

int end_normally(console& c) {
  try {
    finish(c.inside());
  } catch (const failure& f) {
    return end_abnormally(c, f);
  }
  return 0;
}

int end_abnormally(console& c, const failure& f) {
  return end_abnormally(c, f.qualified_name(), f.what());
}

int end_abnormally(console& c, std::string_view qualified_name, std::string_view message) noexcept {
  try {
    finish(c.inside());
  } catch (...) {
    // Standard output is gone, or its refusal's words could not be kept;
    // the report on standard error still tells why.
  }
  write_report(c.sys(), qualified_name, message);
  return abnormal_status;
}

}  // namespace velmora
