// Arbitrary bytes through get and skip_line. The first byte chooses a regular
// file or a pipe and how many reads to make; the rest is the input.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/check.hpp"
#include "support/fakes.hpp"

namespace {

using velmora::testing::fake_console;
using velmora::testing::reads_after;

// The characters the console should deliver for `raw`: CR LF made one LF.
std::string logical_chars(const std::string& raw) {
  std::string chars;
  chars.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    chars += raw[i];
  }
  return chars;
}

// Whether the raw offset `at` begins a character: not the LF of a CR LF.
bool begins_a_character(const std::string& raw, std::size_t at) {
  return at == 0 || at >= raw.size() || raw[at - 1] != '\r' || raw[at] != '\n';
}

// The value's image reads back as the value, and leaves its line end alone:
// one skip_line takes it, and nothing is left after.
void check_round_trip(std::int32_t value) {
  fake_console written("");
  velmora::put_integer(written.con, value, 0);
  velmora::new_line(written.con);
  VELMORA_CHECK(velmora::end_normally(written.con) == 0);
  fake_console read(written.out.data);
  VELMORA_CHECK(velmora::get(read.con) == value);
  velmora::skip_line(read.con);
  bool ended = false;
  try {
    velmora::skip_line(read.con);
  } catch (const velmora::end_error&) {
    ended = true;
  }
  VELMORA_CHECK(ended);
}

// What one read gave: a get's value, data error or end; a skip_line's
// skip or end.
struct outcome {
  enum kind : std::uint8_t { value, data_error, get_end, skipped, skip_end } what;
  std::int32_t number = 0;
  friend bool operator==(const outcome&, const outcome&) = default;
};

// The outcomes of up to eight gets and their skip_lines, in fixed room: the
// comparison of every input's reads costs no allocation.
struct outcomes {
  std::array<outcome, 16> each{};
  std::size_t count = 0;
  void add(outcome::kind what, std::int32_t number = 0) { each.at(count++) = {what, number}; }
  friend bool operator==(const outcomes& a, const outcomes& b) {
    return std::equal(a.each.begin(), a.each.begin() + static_cast<std::ptrdiff_t>(a.count),
                      b.each.begin(), b.each.begin() + static_cast<std::ptrdiff_t>(b.count));
  }
};

// A number text, in the room the grammar allows it.
struct number_text {
  std::array<char, 255> chars{};
  std::size_t size = 0;
  char back() const { return chars.at(size - 1); }
  std::string_view view() const { return {chars.data(), size}; }
};

// The reading of the integer grammar written again from its rules, on its
// own, over the characters the console delivers. Values stop growing past
// 2^40, which no int32 reaches, so that a magnitude cannot wrap round into
// range; 64 bits then hold every step (armhf has no 128-bit integer).
class reference_reading {
 public:
  reference_reading(std::string_view chars, bool regular) : chars_(chars), regular_(regular) {}

  // A get's outcome: its value, a data error or the end.
  outcome get() {
    while (pos_ < chars_.size() &&
           (blank(chars_[pos_]) || chars_[pos_] == '\n' || (regular_ && chars_[pos_] == '\f'))) {
      ++pos_;
    }
    if (pos_ == chars_.size()) return {outcome::get_end};
    number_text text;
    if (!collect(text)) return {outcome::data_error};
    const auto value = convert(text.view());
    return value ? outcome{outcome::value, *value} : outcome{outcome::data_error};
  }

  // A skip_line's outcome: skipped, or the end.
  outcome skip_line() {
    if (pos_ == chars_.size()) return {outcome::skip_end};
    while (pos_ < chars_.size() && chars_[pos_++] != '\n') {
    }
    if (regular_ && pos_ < chars_.size() && chars_[pos_] == '\f') ++pos_;
    return {outcome::skipped};
  }

 private:
  static constexpr std::int64_t past = std::int64_t{1} << 40;
  static bool blank(char c) { return c == ' ' || c == '\t'; }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  static int extended(char c) {
    if (digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Takes the next character into `text` if `fits` it; false when that
  // character would be the 256th.
  template <typename Fits>
  bool take(number_text& text, Fits fits, bool& taken) {
    taken = pos_ < chars_.size() && fits(chars_[pos_]);
    if (!taken) return true;
    ++pos_;
    if (text.size == text.chars.size()) return false;
    text.chars.at(text.size++) = chars_[pos_ - 1];
    return true;
  }

  // Digits with an underscore only right after one; false on a 256th character.
  template <typename Digit>
  bool digits(number_text& text, Digit is_digit, int& count) {
    count = 0;
    bool after_digit = false;
    for (bool taken = true; taken;) {
      const bool ok = take(
          text, [&](char c) { return is_digit(c) || (c == '_' && after_digit); }, taken);
      if (!ok) return false;
      if (taken) {
        after_digit = text.back() != '_';
        if (after_digit) ++count;
      }
    }
    return true;
  }

  bool collect(number_text& text) {
    bool taken = false;
    int count = 0;
    if (!take(
            text, [](char c) { return c == '+' || c == '-'; }, taken))
      return false;
    if (!digits(text, digit, count)) return false;
    if (count == 0) return true;
    if (!take(
            text, [](char c) { return c == '#' || c == ':'; }, taken))
      return false;
    if (taken) {
      const char delimiter = text.back();
      if (!digits(
              text, [](char c) { return extended(c) >= 0; }, count))
        return false;
      if (!take(
              text, [&](char c) { return c == delimiter; }, taken))
        return false;
    }
    if (!take(
            text, [](char c) { return c == 'E' || c == 'e'; }, taken))
      return false;
    if (taken) {
      if (!take(
              text, [](char c) { return c == '+' || c == '-'; }, taken))
        return false;
      if (!digits(text, digit, count)) return false;
    }
    return true;
  }

  // A numeral of `base` at `at`: digits, an underscore only between two.
  static std::optional<std::int64_t> numeral(std::string_view text, std::size_t& at, int base) {
    std::int64_t value = 0;
    bool any = false;
    while (at < text.size()) {
      const char c = text[at];
      const int d = base == 10 && !digit(c) ? -1 : extended(c);
      if (d >= 0 && d < base) {
        value = std::min(value * base + d, past);
        any = true;
      } else if (c == '_' && any && at + 1 < text.size() && extended(text[at + 1]) >= 0 &&
                 extended(text[at + 1]) < base) {
      } else if (d >= base && base != 10) {
        return std::nullopt;
      } else {
        break;
      }
      ++at;
    }
    if (!any) return std::nullopt;
    return value;
  }

  static std::optional<std::int32_t> convert(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::optional<std::int64_t> value = numeral(text, at, 10);
    if (!value) return std::nullopt;
    std::int64_t base = 10;
    if (at < text.size() && (text[at] == '#' || text[at] == ':')) {
      const char delimiter = text[at++];
      if (*value < 2 || *value > 16) return std::nullopt;
      base = *value;
      value = numeral(text, at, static_cast<int>(base));
      if (!value || at >= text.size() || text[at] != delimiter) return std::nullopt;
      ++at;
    }
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
      ++at;
      if (at < text.size() && text[at] == '+') ++at;
      const std::optional<std::int64_t> exponent = numeral(text, at, 10);
      if (!exponent) return std::nullopt;
      for (std::int64_t i = 0; i < *exponent && *value != 0 && *value < past; ++i) {
        *value = std::min(*value * base, past);
      }
    }
    if (at != text.size()) return std::nullopt;
    const std::int64_t signed_value = negative ? -*value : *value;
    if (signed_value < INT32_MIN || signed_value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(signed_value);
  }

  std::string_view chars_;
  bool regular_;
  std::size_t pos_ = 0;
};

// Reads as the data tells: up to `reads` times a get, then a skip_line. Only a
// data error or the end of input may come out; anything else escapes and is
// reported as a crash. Each value read is checked to read back from its
// image, when `round_trips` (once an input is enough).
outcomes read_as_told(velmora::console& con, int reads, bool round_trips) {
  outcomes told;
  for (int i = 0; i < reads; ++i) {
    try {
      const std::int32_t value = velmora::get(con);
      told.add(outcome::value, value);
      if (round_trips) check_round_trip(value);
    } catch (const velmora::data_error&) {
      told.add(outcome::data_error);
    } catch (const velmora::end_error&) {
      told.add(outcome::get_end);
      return told;
    }
    try {
      velmora::skip_line(con);
      told.add(outcome::skipped);
    } catch (const velmora::end_error&) {
      told.add(outcome::skip_end);
      return told;
    }
  }
  return told;
}

// The same reads by the reference.
outcomes reference_reads(std::string_view chars, bool regular, int reads) {
  reference_reading reference(chars, regular);
  outcomes told;
  for (int i = 0; i < reads; ++i) {
    const outcome got = reference.get();
    told.add(got.what, got.number);
    if (got.what == outcome::get_end) return told;
    const outcome skipped = reference.skip_line();
    told.add(skipped.what);
    if (skipped.what == outcome::skip_end) return told;
  }
  return told;
}

// Whether this input's reads are held against the input read again from
// where they stopped: that reads it again through four fresh consoles, which
// costs several times the reads themselves, so while fuzzing one input in
// VELMORA_FUZZ_CHECK_EVERY (8) is checked, chosen by its bytes (FNV-1a), so
// that a finding comes back when its input is run again. The replay of the
// corpus checks each (1).
bool checked_for_what_is_left(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261U;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619U;
  return hash % VELMORA_FUZZ_CHECK_EVERY == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool regular = (data[0] & 1U) != 0;
  const int reads = (data[0] >> 1U) % 8 + 1;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  fake_console f(input, regular);
  // Every value, every data error and every end as the grammar's own rules give them.
  VELMORA_CHECK(read_as_told(f.con, reads, true) ==
                reference_reads(logical_chars(input), regular, reads));
  const std::size_t raw_read = f.in.next;
  // Neither get nor skip_line writes anything.
  VELMORA_CHECK(velmora::end_normally(f.con) == 0 && f.out.data.empty());

  if (!checked_for_what_is_left(data, size)) return 0;

  // Nothing was lost or read twice, and nothing was read past the one
  // character given back and the byte after a CR that shows whether it ends
  // a line: the reads go on as over the input from a character that begins
  // at most two bytes before what the system has given.
  // The nearest start is tried first, and the search stops at the first
  // that reads on alike: each try reads the rest of the input again.
  const auto told = [&](velmora::console& con) {
    static_cast<void>(read_as_told(con, reads, false));
  };
  const std::string going_on = reads_after(input, regular, told);
  bool found = false;
  for (std::size_t back = 0; back <= std::min<std::size_t>(raw_read, 2) && !found; ++back) {
    const std::size_t from = raw_read - back;
    found = begins_a_character(input, from) && reads_after(input.substr(from), regular) == going_on;
  }
  VELMORA_CHECK(found);
  return 0;
}
