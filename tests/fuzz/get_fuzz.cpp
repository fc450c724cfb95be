// Arbitrary bytes through get and skip_line. The first byte chooses a regular
// file or a pipe and how many reads to make; the rest is the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/check.hpp"
#include "support/fakes.hpp"

namespace {

using velmora::testing::fake_console;
using velmora::testing::reads_after;

// The characters the console should deliver for `raw`, CR LF made one LF, and
// the raw offset just past each of them.
struct logical_text {
  std::string chars;
  std::vector<std::size_t> raw_end;
};

logical_text translate(const std::string& raw) {
  logical_text text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    text.chars += raw[i];
    text.raw_end.push_back(i + 1);
  }
  return text;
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

// Reads as the data tells: up to `reads` times a get, then a skip_line. Only a
// data error or the end of input may come out; anything else escapes and is
// reported as a crash. Each value read is checked to read back from its
// image, when `round_trips` (once an input is enough).
void read_as_told(velmora::console& con, int reads, bool round_trips) {
  for (int i = 0; i < reads; ++i) {
    try {
      const std::int32_t value = velmora::get(con);
      if (round_trips) check_round_trip(value);
    } catch (const velmora::data_error&) {
    } catch (const velmora::end_error&) {
      return;
    }
    try {
      velmora::skip_line(con);
    } catch (const velmora::end_error&) {
      return;
    }
  }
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
  read_as_told(f.con, reads, true);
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
  const auto told = [&](velmora::console& con) { read_as_told(con, reads, false); };
  const std::string going_on = reads_after(input, regular, told);
  const logical_text all = translate(input);
  bool found = false;
  for (std::size_t back = 0; back <= std::min<std::size_t>(raw_read, 2) && !found; ++back) {
    const std::size_t from = raw_read - back;
    const bool begins_a_character =
        from == 0 || std::find(all.raw_end.begin(), all.raw_end.end(), from) != all.raw_end.end();
    found = begins_a_character && reads_after(input.substr(from), regular) == going_on;
  }
  VELMORA_CHECK(found);
  return 0;
}
