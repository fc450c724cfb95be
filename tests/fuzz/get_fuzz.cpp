// Arbitrary bytes through get and skip_line. The first byte chooses a regular
// file or a pipe and how many reads to make; the rest is the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/check.hpp"
#include "support/fakes.hpp"

namespace {

using velmora::testing::fake_console;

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
  velmora::detail::flush(written.con, "fuzz");
  fake_console read_back(written.out.data);
  VELMORA_CHECK(velmora::get(read_back.con) == value);
  VELMORA_CHECK(read_back.unread() == "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool regular = (data[0] & 1U) != 0;
  const int reads = (data[0] >> 1U) % 8 + 1;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  fake_console f(input, regular);

  // Only a data error or the end of input may come out; anything else escapes
  // and is reported as a crash.
  for (int i = 0; i < reads; ++i) {
    try {
      check_round_trip(velmora::get(f.con));
    } catch (const velmora::data_error&) {
    } catch (const velmora::end_error&) {
      break;
    }
    velmora::detail::flush(f.con, "fuzz");  // get writes nothing
    VELMORA_CHECK(f.out.data.empty());
    try {
      velmora::skip_line(f.con);
    } catch (const velmora::end_error&) {
      break;
    }
  }

  // Nothing was lost or read twice: what is left is the end of the input.
  const std::size_t raw_read = f.in.next;
  const std::string left = f.unread();
  const logical_text all = translate(input);
  VELMORA_CHECK(left.size() <= all.chars.size());
  VELMORA_CHECK(all.chars.compare(all.chars.size() - left.size(), left.size(), left) == 0);
  // Nothing was read past the characters taken, the one given back, and the
  // byte after a CR that shows whether it ends a line.
  const std::size_t taken = all.chars.size() - left.size();
  const std::size_t bound = taken < all.chars.size() ? all.raw_end[taken] + 1 : input.size();
  VELMORA_CHECK(raw_read <= bound);
  return 0;
}
