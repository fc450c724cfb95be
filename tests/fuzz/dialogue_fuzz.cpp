// Arbitrary bytes as the user's input to the whole dialogue. The first byte
// chooses a regular file or a pipe. The storage holds only short vectors, so
// that memory stays bounded and the storage-error path is reached too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue.hpp"
#include "fuzz/check.hpp"
#include "support/drawings.hpp"
#include "support/fakes.hpp"

namespace {

constexpr std::size_t longest = 12;
const std::string initial_title = "\n Voici le vecteur initial \n";
const std::string final_title = "\n Voici le vecteur final \n";

// Every pass that reached its final drawing shows the initial elements sorted,
// ascending or descending; the exchange sort, recognised by its number of
// drawings, ascending.
void check_passes(const std::string& out) {
  for (std::size_t at = out.find(initial_title); at != std::string::npos;
       at = out.find(initial_title, at + 1)) {
    const std::size_t end = out.find(final_title, at);
    if (end == std::string::npos) break;
    const std::size_t next = out.find('\n', out.find(" [", end));
    const auto shown = velmora::testing::drawings(out.substr(at, next + 1 - at));
    VELMORA_CHECK(shown.size() >= 2);
    std::vector<int> first = shown.front();
    const std::vector<int>& last = shown.back();
    const auto n = static_cast<std::int64_t>(first.size());
    VELMORA_CHECK(n >= 1 && n <= static_cast<std::int64_t>(longest));
    VELMORA_CHECK(std::is_permutation(first.begin(), first.end(), last.begin(), last.end()));
    const bool ascending = std::is_sorted(last.begin(), last.end());
    const bool descending = std::is_sorted(last.rbegin(), last.rend());
    VELMORA_CHECK(ascending || descending);
    const auto between = static_cast<std::int64_t>(shown.size()) - 2;
    VELMORA_CHECK(between == n - 1 || between == 1 + n * (n - 1) / 2);
    if (n > 2 && between == 1 + n * (n - 1) / 2) VELMORA_CHECK(ascending);
    for (const auto& row : shown) VELMORA_CHECK(static_cast<std::int64_t>(row.size()) == n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  velmora::testing::fake_console f(input, (data[0] & 1U) != 0);
  // Beyond what the console holds already: room for the longest vector.
  f.sys.storage.capacity = f.sys.storage.held + longest * sizeof(std::int32_t);
  const int status = velmora::executer(f.con, f.sys);

  // The run ends by the menu's fourth entry or when input runs out; the
  // in-memory streams never fail.
  VELMORA_CHECK(status == 0 || status == 1);
  if (status == 0) {
    VELMORA_CHECK(f.err.data.empty());
    VELMORA_CHECK(f.out.data.size() >= 2 && f.out.data.substr(f.out.data.size() - 2) == "\n\n");
  } else {
    VELMORA_CHECK(f.err.data.rfind("\nraised VELMORA.END_ERROR : ", 0) == 0);
    VELMORA_CHECK(f.out.data.back() == '\n');
  }
  VELMORA_CHECK(f.out.data.rfind("  *****", 0) == 0);
  check_passes(f.out.data);
  return 0;
}
