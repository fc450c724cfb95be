// Reading an integer: skip to the number, collect its text by shape, then
// convert the text strictly. Collecting decides what is consumed; converting
// decides whether it is a number.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/streams.hpp"

namespace velmora {
namespace {

constexpr std::size_t max_text_length = 255;
// Magnitudes are kept no larger than this while converting: one past the
// largest magnitude an int32 can hold, so every product stays far inside 64 bits.
constexpr std::uint64_t magnitude_cap = 2'147'483'649;
constexpr std::uint64_t largest_positive = 2'147'483'647;
constexpr std::uint64_t largest_negative = 2'147'483'648;

bool is_blank(int ch) { return ch == ' ' || ch == '\t'; }
bool is_sign(char ch) { return ch == '+' || ch == '-'; }
bool is_decimal_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_extended_digit(char ch) {
  return is_decimal_digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
bool is_delimiter(char ch) { return ch == '#' || ch == ':'; }
bool is_exponent_letter(char ch) { return ch == 'E' || ch == 'e'; }

unsigned digit_value(char ch) {
  if (is_decimal_digit(ch)) return static_cast<unsigned>(ch - '0');
  if (ch >= 'a' && ch <= 'f') return static_cast<unsigned>(ch - 'a' + 10);
  return static_cast<unsigned>(ch - 'A' + 10);
}

// ---- Collecting

struct collector {
  console::state& s;
  std::array<char, max_text_length> text{};
  std::size_t length = 0;
  // The end of input ends the text; reading on would wait at a terminal.
  bool input_ended = false;

  std::string_view taken() const { return {text.data(), length}; }
  char last() const { return text[length - 1]; }
};

// Takes the next character into the text if `fits` accepts it, else gives it back.
template <typename Fits>
bool take_if(collector& col, Fits fits) {
  if (col.input_ended) return false;
  const int ch = streams::read_char(col.s, "get");
  if (ch == streams::end_of_input) {
    col.input_ended = true;
    return false;
  }
  if (!fits(static_cast<char>(ch))) {
    streams::push_back(col.s, ch);
    return false;
  }
  if (col.length == max_text_length)
    throw data_error("get: number text longer than 255 characters");
  col.text[col.length++] = static_cast<char>(ch);
  return true;
}

// Digits of one kind, an underscore taken only right after a digit.
// Returns whether any digit was taken.
template <typename IsDigit>
bool collect_digits(collector& col, IsDigit is_digit) {
  bool any = false;
  bool after_digit = false;
  while (take_if(col, [&](char ch) { return is_digit(ch) || (after_digit && ch == '_'); })) {
    after_digit = col.last() != '_';
    any = any || after_digit;
  }
  return any;
}

void collect(collector& col) {
  take_if(col, is_sign);
  if (!collect_digits(col, is_decimal_digit)) return;
  if (take_if(col, is_delimiter)) {
    const char opening = col.last();
    collect_digits(col, is_extended_digit);
    take_if(col, [opening](char ch) { return ch == opening; });
  }
  if (take_if(col, is_exponent_letter)) {
    take_if(col, is_sign);
    collect_digits(col, is_decimal_digit);
  }
}

// ---- Converting

struct cursor {
  std::string_view text;
  std::size_t at = 0;

  bool done() const { return at == text.size(); }
  char peek() const { return done() ? '\0' : text[at]; }
  bool skip(char ch) {
    if (peek() != ch) return false;
    ++at;
    return true;
  }
};

// One or more digits of one kind, each below `base`, an underscore only
// between two of them. The value saturates at magnitude_cap.
template <typename IsDigit>
std::uint64_t numeral(cursor& cur, unsigned base, IsDigit is_digit) {
  if (!is_digit(cur.peek())) throw data_error("get: digits expected");
  std::uint64_t value = 0;
  while (true) {
    const unsigned digit = digit_value(cur.text[cur.at++]);
    if (digit >= base) throw data_error("get: digit not below base " + std::to_string(base));
    value = std::min(value * base + digit, magnitude_cap);
    if (cur.skip('_')) {
      if (!is_digit(cur.peek())) throw data_error("get: underscore not between two digits");
    } else if (!is_digit(cur.peek())) {
      return value;
    }
  }
}

std::uint64_t scaled(std::uint64_t value, unsigned base, std::uint64_t exponent,
                     std::uint64_t limit) {
  // A nonzero value passes the limit within 32 steps, so a huge exponent is cheap.
  for (; exponent > 0 && value != 0; --exponent) {
    value *= base;
    if (value > limit) throw data_error("get: value outside the signed 32-bit range");
  }
  return value;
}

std::int32_t convert(std::string_view text) {
  cursor cur{text};
  const bool negative = cur.skip('-');
  if (!negative) cur.skip('+');
  std::uint64_t value = numeral(cur, 10, is_decimal_digit);
  unsigned base = 10;
  if (is_delimiter(cur.peek())) {
    const char delimiter = text[cur.at++];
    if (value < 2 || value > 16) throw data_error("get: base outside 2 to 16");
    base = static_cast<unsigned>(value);
    value = numeral(cur, base, is_extended_digit);
    if (!cur.skip(delimiter)) throw data_error("get: closing base delimiter expected");
  }
  std::uint64_t exponent = 0;
  if (is_exponent_letter(cur.peek())) {
    ++cur.at;
    if (cur.skip('-')) throw data_error("get: negative exponent");
    cur.skip('+');
    exponent = numeral(cur, 10, is_decimal_digit);
  }
  if (!cur.done()) throw data_error("get: unexpected character in number");
  const std::uint64_t limit = negative ? largest_negative : largest_positive;
  if (value > limit) throw data_error("get: value outside the signed 32-bit range");
  value = scaled(value, base, exponent, limit);
  const auto magnitude = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void skip_to_number(console::state& s) {
  while (true) {
    const int ch = streams::read_char(s, "get");
    if (ch == streams::end_of_input) throw end_error("get: end of input before a number");
    if (is_blank(ch) || ch == '\n' || (ch == '\f' && s.input_is_file)) continue;
    streams::push_back(s, ch);
    return;
  }
}

}  // namespace

std::int32_t get(console& c) {
  skip_to_number(c.inside());
  collector col{c.inside()};
  collect(col);
  return convert(col.taken());
}

}  // namespace velmora
