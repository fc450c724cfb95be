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

void check_round_trip(std::int32_t value) {
  fake_console written("");
  velmora::put_integer(written.con, value, 0);
  velmora::new_line(written.con);
  VELMORA_CHECK(velmora::end_normally(written.con) == 0);
  const auto read = [&](velmora::console& con) { VELMORA_CHECK(velmora::get(con) == value); };
  VELMORA_CHECK(reads_after(written.out.data, false, read) == reads_after("\n"));
}

// Reads as the data tells: up to `reads` times a get, then a skip_line. Only a
// data error or the end of input may come out; anything else escapes and is
// reported as a crash.
void read_as_told(velmora::console& con, int reads) {
  for (int i = 0; i < reads; ++i) {
    try {
      check_round_trip(velmora::get(con));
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool regular = (data[0] & 1U) != 0;
  const int reads = (data[0] >> 1U) % 8 + 1;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  fake_console f(input, regular);
  read_as_told(f.con, reads);
  const std::size_t raw_read = f.in.next;
  // Neither get nor skip_line writes anything.
  VELMORA_CHECK(velmora::end_normally(f.con) == 0 && f.out.data.empty());

  // Nothing was lost or read twice, and nothing was read past the one
  // character given back and the byte after a CR that shows whether it ends
  // a line: the reads go on as over the input from a character that begins
  // at most two bytes before what the system has given.
  const auto told = [&](velmora::console& con) { read_as_told(con, reads); };
  const std::string going_on = reads_after(input, regular, told);
  const logical_text all = translate(input);
  bool found = false;
  for (std::size_t from = raw_read - std::min<std::size_t>(raw_read, 2); from <= raw_read; ++from) {
    const bool begins_a_character =
        from == 0 || std::find(all.raw_end.begin(), all.raw_end.end(), from) != all.raw_end.end();
    if (begins_a_character && reads_after(input.substr(from), regular) == going_on) found = true;
  }
  VELMORA_CHECK(found);
  return 0;
}
