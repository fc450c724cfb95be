// The POSIX platform's storage for the vectors: a long vector is mapped at a
// huge-page boundary, zeroed and writable end to end, and its mapping is
// given back when the vector goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "platform/platform.hpp"
#include "sorting/vecteur.hpp"

namespace velmora {
namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20U;

/// The size of the process's address space, from the system's own count.
std::size_t mapped_bytes() {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(posix_storage, long_vectors_are_mapped_whole_at_a_huge_page_boundary) {
  platform& systeme = native_platform();
  // Just past one huge page, and an odd length of millions.
  for (const std::int64_t n : {524'289, 3'000'001}) {
    t_vecteur v(systeme, n);
    const auto first = reinterpret_cast<std::uintptr_t>(v.elements().data());
    EXPECT_EQ(0U, first % huge_page) << n;
    EXPECT_EQ(0, v[1].value());
    EXPECT_EQ(0, v[n].value());
    v.stocker(1, t_element(200));
    v.stocker(n, t_element(7));
    EXPECT_EQ(200, v[1].value());
    EXPECT_EQ(7, v[n].value());
  }
}

TEST(posix_storage, a_vector_gives_its_mapping_back_when_it_goes) {
  platform& systeme = native_platform();
  constexpr std::int64_t n = 10'000'000;
  constexpr std::size_t size = n * sizeof(std::int32_t);
  const std::size_t before = mapped_bytes();
  {
    const t_vecteur probe(systeme, n);
    if (mapped_bytes() < before + size) {
      // As under qemu-user for a 32-bit machine, which maps the whole of that
      // machine's address space at start: the platform contract's test of
      // storage given back holds there.
      GTEST_SKIP() << "the system's count of mapped memory does not see the vector's";
    }
  }
  for (int pass = 0; pass < 10; ++pass) {
    t_vecteur v(systeme, n);
    EXPECT_GE(mapped_bytes(), before + size) << pass;
  }
  // Ten passes kept nothing: not even one vector's worth is still mapped.
  EXPECT_LT(mapped_bytes(), before + size / 2);
}

}  // namespace
}  // namespace velmora
