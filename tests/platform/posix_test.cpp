// The POSIX platform's own: its streams wait on a descriptor left
// non-blocking, and its storage for the vectors, where a long vector is
// mapped at a huge-page boundary, zeroed and writable end to end, and its
// mapping is given back when the vector goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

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

/// A standard stream (`fd`) made the end `end` of a non-blocking pipe for
/// its lifetime; the other end is the test's, and blocks.
class non_blocking_pipe {
 public:
  non_blocking_pipe(int fd, int end) : fd_(fd), kept_(::dup(fd)) {
    int ends[2] = {-1, -1};
    EXPECT_EQ(0, ::pipe(ends));
    ::fcntl(ends[end], F_SETFL, ::fcntl(ends[end], F_GETFL) | O_NONBLOCK);
    // The stream may have been closed by an earlier test: the pipe then has its number already.
    if (ends[end] != fd) {
      ::dup2(ends[end], fd);
      ::close(ends[end]);
    }
    other_ = ends[1 - end];
  }
  ~non_blocking_pipe() {
    if (other_ >= 0) ::close(other_);
    if (kept_ < 0) {
      ::close(fd_);
      return;
    }
    ::dup2(kept_, fd_);
    ::close(kept_);
  }
  non_blocking_pipe(const non_blocking_pipe&) = delete;
  non_blocking_pipe& operator=(const non_blocking_pipe&) = delete;

  int other() const { return other_; }
  void close_other() {
    ::close(other_);
    other_ = -1;
  }

 private:
  int fd_;
  int kept_;
  int other_ = -1;
};

TEST(posix_streams, a_read_of_a_non_blocking_input_waits_for_the_bytes) {
  platform& systeme = native_platform();
  non_blocking_pipe input(STDIN_FILENO, 0);
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(2, ::write(input.other(), "4\n", 2));
    input.close_other();
  });
  std::string read;
  unsigned char block[8];
  for (platform::transfer got = systeme.read_input(block); got.count > 0 || got.refused;
       got = systeme.read_input(block)) {
    ASSERT_FALSE(got.refused) << *got.refused;
    read.append(reinterpret_cast<const char*>(block), got.count);
  }
  typist.join();
  EXPECT_EQ("4\n", read);
}

TEST(posix_streams, a_write_to_a_full_non_blocking_output_waits_for_room) {
  platform& systeme = native_platform();
  // More than a pipe holds, read only once the writer has filled it.
  const std::string text(1 << 20, 'x');
  std::string drained;
  {
    non_blocking_pipe errors(STDERR_FILENO, 1);
    std::thread reader([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      char chunk[4096];
      while (drained.size() < text.size()) {
        const ssize_t n = ::read(errors.other(), chunk, sizeof chunk);
        if (n <= 0) break;
        drained.append(chunk, static_cast<std::size_t>(n));
      }
    });
    for (std::string_view rest = text; !rest.empty();) {
      const platform::transfer wrote = systeme.write_some(standard_stream::errors, rest);
      ASSERT_FALSE(wrote.refused) << *wrote.refused;
      rest.remove_prefix(wrote.count);
    }
    reader.join();
  }
  EXPECT_EQ(text.size(), drained.size());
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
    v[1] = t_element(200);
    v[n] = t_element(7);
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
