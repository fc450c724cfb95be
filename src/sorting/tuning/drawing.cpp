#include "sorting/tuning/drawing.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace velmora::tuning {
namespace {

constexpr auto width = static_cast<std::size_t>(field_width);
constexpr std::size_t values = t_element::max + 1;

// Every element's field, one after the other by value: "   0", ..., " 200".
constexpr std::array<char, values* width> fields = [] {
  std::array<char, values * width> table{};
  table.fill(' ');
  for (std::size_t value = 0; value < values; ++value) {
    std::size_t rest = value;
    std::size_t at = (value + 1) * width;
    do {
      table[--at] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
  }
  return table;
}();
static_assert(t_element::min == 0);

// Fields gathered here before each put: a put of 4 KiB costs little more
// than its copy into the console's buffer.
constexpr std::size_t chunk_elements = 1024;

}  // namespace

void put_elements(console& c, std::span<const t_element> elements) {
  std::array<char, chunk_elements * width> chunk;
  while (!elements.empty()) {
    const std::size_t count = std::min(elements.size(), chunk_elements);
    char* at = chunk.data();
    // Unrolled, the loop's own step is shared by eight fields: each then
    // costs little more than its load and its store.
#pragma GCC unroll 8
    for (const t_element element : elements.first(count)) {
      std::memcpy(at, fields.data() + static_cast<std::size_t>(element.value()) * width, width);
      at += width;
    }
    put(c, std::string_view(chunk.data(), count * width));
    elements = elements.subspan(count);
  }
}

}  // namespace velmora::tuning
