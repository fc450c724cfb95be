// Console output, the line-skipping read, the pause and the program's ends.
#include "console/console.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

namespace velmora {

console::console(byte_source& input, byte_sink& output, byte_sink& errors, clock_source& clock)
    : input(input),
      output(output),
      errors(errors),
      clock(clock),
      input_is_file(input.regular_file()),
      buffer(std::make_unique_for_overwrite<char[]>(output_buffer_size)) {}

namespace detail {

namespace {

// The next byte of the stream; the one read after a CR comes first.
std::optional<unsigned char> next_byte(console& c, const char* operation) {
  if (c.byte_after_cr) {
    const std::optional<unsigned char> byte = *c.byte_after_cr;
    c.byte_after_cr.reset();
    return byte;
  }
  // The stream may wait for the user: everything written must show first.
  flush(c, operation);
  try {
    return c.input.read();
  } catch (const device_error& e) {
    throw device_error(std::string(operation) + ": " + e.what());
  }
}

}  // namespace

int read_char(console& c, const char* operation) {
  if (c.pushed_back) {
    const int ch = *c.pushed_back;
    c.pushed_back.reset();
    return ch;
  }
  const std::optional<unsigned char> byte = next_byte(c, operation);
  if (!byte) return end_of_input;
  if (*byte == '\r') {
    const std::optional<unsigned char> next = next_byte(c, operation);
    if (next == '\n') return '\n';
    c.byte_after_cr = next;
  }
  return *byte;
}

void push_back(console& c, int ch) { c.pushed_back = ch; }

void flush(console& c, const char* operation) {
  if (c.buffered == 0) return;
  const std::string_view pending(c.buffer.get(), c.buffered);
  c.buffered = 0;
  try {
    c.output.write(pending);
  } catch (const device_error& e) {
    c.output_refusal = e.what();
    throw device_error(std::string(operation) + ": " + e.what());
  }
}

}  // namespace detail

namespace {

void emit(console& c, std::string_view bytes, const char* operation) {
  while (!bytes.empty()) {
    const std::span<char> room = reserve_output(c, 1, operation);
    const std::size_t n = std::min(bytes.size(), room.size());
    std::memcpy(room.data(), bytes.data(), n);
    c.buffered += n;
    bytes.remove_prefix(n);
  }
}

void emit_spaces(console& c, std::size_t count, const char* operation) {
  static constexpr std::string_view spaces = "                ";
  while (count > 0) {
    const std::size_t n = std::min(count, spaces.size());
    emit(c, spaces.substr(0, n), operation);
    count -= n;
  }
}

std::size_t padding(int width, std::size_t length, const char* operation) {
  if (width < 0) throw range_error(std::string(operation) + ": negative field width");
  const auto field = static_cast<std::size_t>(width);
  return field > length ? field - length : 0;
}

// Every end starts by finishing an unfinished line, and leaves nothing buffered.
void finish(console& c) {
  if (c.column != 1) new_line(c);
  detail::flush(c, "end of program");
}

}  // namespace

void skip_line(console& c) {
  int ch = detail::read_char(c, "skip_line");
  if (ch == detail::end_of_input) throw end_error("skip_line: no character left in input");
  while (ch != '\n') {
    ch = detail::read_char(c, "skip_line");
    if (ch == detail::end_of_input) return;
  }
  // A page terminator right after a line terminator goes with it in a file.
  if (c.input_is_file) {
    ch = detail::read_char(c, "skip_line");
    if (ch != '\f' && ch != detail::end_of_input) detail::push_back(c, ch);
  }
}

void put(console& c, std::string_view text) {
  emit(c, text, "put");
  c.column += text.size();
}

void put_line(console& c, std::string_view text) {
  emit(c, text, "put_line");
  emit(c, "\n", "put_line");
  c.column = 1;
}

void new_line(console& c, int count) {
  if (count < 1) throw range_error("new_line: count below 1");
  for (int i = 0; i < count; ++i) emit(c, "\n", "new_line");
  c.column = 1;
}

void put_integer(console& c, std::int32_t value, int width) {
  std::array<char, 12> image{};
  const auto end = std::to_chars(image.data(), image.data() + image.size(), value).ptr;
  const auto length = static_cast<std::size_t>(end - image.data());
  const std::size_t spaces = padding(width, length, "put_integer");
  emit_spaces(c, spaces, "put_integer");
  emit(c, std::string_view(image.data(), length), "put_integer");
  c.column += spaces + length;
}

void put_name(console& c, std::string_view name, int width) {
  const std::size_t spaces = padding(width, name.size(), "put_name");
  emit(c, name, "put_name");
  emit_spaces(c, spaces, "put_name");
  c.column += name.size() + spaces;
}

std::span<char> reserve_output(console& c, std::size_t minimum, const char* operation) {
  if (c.output_refusal) {
    throw device_error(std::string(operation) + ": earlier write refused, " + *c.output_refusal);
  }
  if (output_buffer_size - c.buffered < minimum) detail::flush(c, operation);
  return {c.buffer.get() + c.buffered, output_buffer_size - c.buffered};
}

void commit_output(console& c, std::size_t count) {
  c.buffered += count;
  c.column += count;
}

void delay_for(console& c, std::chrono::nanoseconds duration) {
  using std::chrono::milliseconds;
  using std::chrono::nanoseconds;
  detail::flush(c, "delay_for");
  const nanoseconds deadline = c.clock.now() + duration;
  nanoseconds remaining = duration;
  while (remaining > nanoseconds::zero()) {
    // Nearest whole millisecond, a half rounding up: a remainder under half a
    // millisecond sleeps 0 ms, again and again until the deadline has passed.
    c.clock.sleep(milliseconds((remaining.count() + 500'000) / 1'000'000));
    remaining = deadline - c.clock.now();
  }
}

int end_normally(console& c) {
  try {
    finish(c);
  } catch (const failure& f) {
    return end_abnormally(c, f);
  }
  return 0;
}

int end_abnormally(console& c, const failure& f) {
  try {
    finish(c);
  } catch (const failure&) {
    // Standard output is gone; the report on standard error still tells why.
  }
  std::string report = "\nraised ";
  report += f.qualified_name();
  if (*f.what() != '\0') {
    report += " : ";
    report += f.what();
  }
  report += '\n';
  try {
    c.errors.write(report);
  } catch (const failure&) {
    // Nowhere left to tell it; the exit status still does.
  }
  return 1;
}

}  // namespace velmora
