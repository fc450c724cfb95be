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

#include "console/streams.hpp"

namespace velmora {

// The blocks are the platform's bytes, whose pages are touched only when used.
console::state::state(platform& systeme) noexcept
    : systeme(systeme),
      input_is_file(systeme.input_is_regular_file()),
      input_block(systeme, input_block_size),
      output_buffer(systeme, output_buffer_size) {}

// Nothing is thrown while memory is short, where the exception itself may
// not be had: the state's room comes from malloc, which says so by nullptr
// (the C++ runtime's nothrow new throws and catches inside).
console::console(platform& systeme) noexcept : systeme_(systeme) {
  if (void* room = std::malloc(sizeof(state))) state_ = new (room) state(systeme);
}

bool console::started() const noexcept {
  return state_ != nullptr && state_->input_block.had() && state_->output_buffer.had();
}

console::~console() {
  if (state_ == nullptr) return;
  state_->~state();
  std::free(state_);
}

namespace {

// Writes every byte of `bytes` to `stream`, or tells why the system would not.
refusal write_all(platform& systeme, standard_stream stream, std::string_view bytes) {
  while (!bytes.empty()) {
    const platform::transfer wrote = systeme.write_some(stream, bytes);
    if (wrote.refused) return wrote.refused;
    if (wrote.count == 0) return "nothing written";
    bytes.remove_prefix(wrote.count);
  }
  return std::nullopt;
}

}  // namespace

namespace streams {

int read_char(console::state& s, const char* operation) {
  if (s.pushed_back) {
    const int ch = *s.pushed_back;
    s.pushed_back.reset();
    return ch;
  }
  // The next byte of the stream; the one read after a CR comes first.
  const auto next_byte = [&]() -> std::optional<unsigned char> {
    if (s.byte_after_cr) {
      const std::optional<unsigned char> byte = *s.byte_after_cr;
      s.byte_after_cr.reset();
      return byte;
    }
    // Everything written shows before any input is read: the system may
    // wait for the user.
    flush(s, operation);
    if (s.input_next == s.input_end) {
      if (s.input_ended) return std::nullopt;
      const platform::transfer got = s.systeme.read_input(s.input_block.bytes());
      if (got.refused) {
        throw device_error(std::string(operation) + ": standard input: read failed (" +
                           *got.refused + ")");
      }
      if (got.count == 0) {
        s.input_ended = true;
        return std::nullopt;
      }
      s.input_next = 0;
      s.input_end = got.count;
    }
    return static_cast<unsigned char>(s.input_block.bytes()[s.input_next++]);
  };
  const std::optional<unsigned char> byte = next_byte();
  if (!byte) return end_of_input;
  if (*byte == '\r') {
    const std::optional<unsigned char> next = next_byte();
    if (next == '\n') return '\n';
    s.byte_after_cr = next;
  }
  return *byte;
}

void push_back(console::state& s, int ch) { s.pushed_back = ch; }

void flush(console::state& s, const char* operation) {
  if (s.buffered == 0) return;
  const std::string_view pending(s.output_buffer.bytes().data(), s.buffered);
  s.buffered = 0;
  if (refusal refused = write_all(s.systeme, standard_stream::output, pending)) {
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

namespace {

// Each value's image of `width` characters, one after the other.
void copy_images(char* at, std::span<const std::int32_t> values, const char* images,
                 std::size_t width) {
  // Unrolled, the loop's own step is shared by eight images: each then costs
  // little more than its load and its store.
#pragma GCC unroll 8
  for (const std::int32_t value : values) {
    std::memcpy(at, images + static_cast<std::size_t>(value) * width, width);
    at += width;
  }
}

}  // namespace

void put_images(console& c, std::span<const std::int32_t> values, std::string_view images,
                std::size_t width) {
  const auto image = [&](std::int32_t value) {
    return images.substr(static_cast<std::size_t>(value) * width, width);
  };
  console::state& s = c.inside();
  // The buffer is filled to its last byte before each hand-over, so a long
  // row costs the fewest writes its length allows.
  while (!values.empty()) {
    const std::span<char> room = streams::reserve(s, "put_images");
    const std::size_t count = std::min(values.size(), room.size() / width);
    if (count == 0) {
      emit(s, image(values.front()), "put_images");  // split across the hand-over
      values = values.subspan(1);
      continue;
    }
    // Called with the width the compiler knows, the copy of each image is one
    // move: the vector's elements, 4 wide, are the run that can be millions
    // long.
    if (width == 4) {
      copy_images(room.data(), values.first(count), images.data(), 4);
    } else {
      copy_images(room.data(), values.first(count), images.data(), width);
    }
    streams::commit(s, count * width);
    values = values.subspan(count);
  }
}

void delay_for(console& c, std::chrono::nanoseconds duration) {
  using std::chrono::milliseconds;
  using std::chrono::nanoseconds;
  console::state& s = c.inside();
  streams::flush(s, "delay_for");
  const nanoseconds deadline = s.systeme.now() + duration;
  nanoseconds remaining = duration;
  while (remaining > nanoseconds::zero()) {
    // Nearest whole millisecond, a half rounding up: a remainder under half a
    // millisecond sleeps 0 ms, again and again until the deadline has passed.
    s.systeme.sleep(milliseconds((remaining.count() + 500'000) / 1'000'000));
    remaining = deadline - s.systeme.now();
  }
}

int end_unstarted(const console& c) {
  // The report from the failure's own words, in pieces: nothing is
  // allocated, unless standard error refuses, when the words of its refusal
  // are not kept.
  const std::string_view pieces[] = {"\nraised ", storage_error::qualified_name_of, " : ",
                                     unstarted_message, "\n"};
  try {
    static_cast<void>(
        std::any_of(std::begin(pieces), std::end(pieces), [&](std::string_view piece) {
          return write_all(c.system(), standard_stream::errors, piece).has_value();
        }));
  } catch (...) {
    // Standard error is gone as well; the exit status still tells.
  }
  return statut_anormal;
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
  try {
    finish(c.inside());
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
  // If standard error refuses it too, nowhere is left to tell it; the exit
  // status still does.
  static_cast<void>(write_all(c.inside().systeme, standard_stream::errors, report));
  return statut_anormal;
}

}  // namespace velmora
