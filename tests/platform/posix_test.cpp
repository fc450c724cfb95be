// The POSIX platform's own: its streams wait on a descriptor left
// non-blocking, and its storage for the vectors, where a long vector is
// mapped at a huge-page boundary, zeroed and writable end to end, and its
// mapping is given back when the vector goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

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
/// its lifetime; the other end is the test's, non-blocking too, so that a
/// signal handler can serve it without ever waiting.
class non_blocking_pipe {
 public:
  non_blocking_pipe(int fd, int end) : fd_(fd), kept_(::dup(fd)) {
    int ends[2] = {-1, -1};
    EXPECT_EQ(0, ::pipe(ends));
    for (const int e : ends) ::fcntl(e, F_SETFL, ::fcntl(e, F_GETFL) | O_NONBLOCK);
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

 private:
  int fd_;
  int kept_;
  int other_ = -1;
};

/// The other actor of a test of waiting, without a second thread or
/// process, which an emulator may be unable to start: SIGALRM's handler,
/// first after `first`, then every `every` (zero: once), for the lifetime
/// of this object. The handler's state is a signal handler's only way in.
class timer_actor {
 public:
  using action = void (*)();
  timer_actor(action act, std::chrono::microseconds first, std::chrono::microseconds every) {
    act_ = act;
    struct sigaction on_alarm {};
    on_alarm.sa_handler = [](int) { act_(); };
    // No SA_RESTART: a wait cut short is the platform's to take up again.
    ::sigemptyset(&on_alarm.sa_mask);
    ::sigaction(SIGALRM, &on_alarm, &kept_);
    itimerval timer{};
    timer.it_value = to_timeval(first);
    timer.it_interval = to_timeval(every);
    EXPECT_EQ(0, ::setitimer(ITIMER_REAL, &timer, nullptr));
  }
  ~timer_actor() {
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &kept_, nullptr);
  }
  timer_actor(const timer_actor&) = delete;
  timer_actor& operator=(const timer_actor&) = delete;

 private:
  static timeval to_timeval(std::chrono::microseconds t) {
    return {static_cast<time_t>(t.count() / 1'000'000),
            static_cast<suseconds_t>(t.count() % 1'000'000)};
  }
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a handler's only way in.
  static inline action act_ = nullptr;
  struct sigaction kept_ {};
};

// What the handlers serve: the test's end of the pipe, and what it drained.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
volatile sig_atomic_t served_end = -1;
volatile sig_atomic_t alarms = 0;
char drained[std::size_t{2} << 20U];
volatile std::size_t drained_count = 0;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

TEST(posix_streams, a_read_of_a_non_blocking_input_waits_for_the_bytes) {
  platform& sys = native_platform();
  non_blocking_pipe input(STDIN_FILENO, 0);
  served_end = input.other();
  alarms = 0;
  std::string read;
  {
    // The typist: once, a fifth of a second after the read has begun to wait.
    const timer_actor typist(
        [] {
          alarms = alarms + 1;
          static_cast<void>(::write(served_end, "4\n", 2));
          ::close(served_end);
        },
        std::chrono::milliseconds(200), {});
    char block[8];
    for (platform::transfer got = sys.read_input(block); got.count > 0 || got.refused;
         got = sys.read_input(block)) {
      ASSERT_FALSE(got.refused) << *got.refused;
      read.append(block, got.count);
    }
  }
  // The bytes came only from the handler, so the read met an empty pipe first.
  EXPECT_EQ(1, alarms);
  EXPECT_EQ("4\n", read);
}

TEST(posix_streams, a_write_to_a_full_non_blocking_output_waits_for_room) {
  platform& sys = native_platform();
  // More than a pipe holds, drained only once the writer has filled it.
  const std::string text(std::size_t{1} << 20U, 'x');
  drained_count = 0;
  {
    non_blocking_pipe errors(STDERR_FILENO, 1);
    served_end = errors.other();
    alarms = 0;
    {
      // The reader: a fifth of a second after the start, then every 2 ms,
      // takes what the pipe holds.
      const timer_actor reader(
          [] {
            alarms = alarms + 1;
            for (ssize_t n = 1; n > 0 && drained_count < sizeof drained;) {
              n = ::read(served_end, drained + drained_count, sizeof drained - drained_count);
              if (n > 0) drained_count = drained_count + static_cast<std::size_t>(n);
            }
          },
          std::chrono::milliseconds(200), std::chrono::milliseconds(2));
      for (std::string_view rest = text; !rest.empty();) {
        const platform::transfer wrote = sys.write_some(standard_stream::errors, rest);
        ASSERT_FALSE(wrote.refused) << *wrote.refused;
        rest.remove_prefix(wrote.count);
      }
    }
    // What the last alarm left in the pipe.
    for (ssize_t n = 1; n > 0;) {
      n = ::read(errors.other(), drained + drained_count, sizeof drained - drained_count);
      if (n > 0) drained_count = drained_count + static_cast<std::size_t>(n);
    }
  }
  // The pipe was full before the first alarm, so the writer waited for room.
  EXPECT_GE(alarms, 1);
  EXPECT_EQ(text, std::string_view(drained, drained_count));
}

TEST(posix_storage, long_vectors_are_mapped_whole_at_a_huge_page_boundary) {
  platform& sys = native_platform();
  // Just past one huge page, and an odd length of millions.
  for (const std::int64_t n : {524'289, 3'000'001}) {
    t_vecteur v(sys, n);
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
  platform& sys = native_platform();
  constexpr std::int64_t n = 10'000'000;
  constexpr std::size_t size = n * sizeof(std::int32_t);
  const std::size_t before = mapped_bytes();
  {
    const t_vecteur probe(sys, n);
    if (mapped_bytes() < before + size) {
      // As under qemu-user for a 32-bit machine, which maps the whole of that
      // machine's address space at start: the platform contract's test of
      // storage given back holds there.
      GTEST_SKIP() << "the system's count of mapped memory does not see the vector's";
    }
  }
  for (int pass = 0; pass < 10; ++pass) {
    t_vecteur v(sys, n);
    EXPECT_GE(mapped_bytes(), before + size) << pass;
  }
  // Ten passes kept nothing: not even one vector's worth is still mapped.
  EXPECT_LT(mapped_bytes(), before + size / 2);
}

}  // namespace
}  // namespace velmora
