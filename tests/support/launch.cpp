#include "support/launch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>

namespace velmora::testing {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw launch_failure(what + ": " + std::strerror(errno));
}

/// A descriptor closed when it goes, or at once by close().
class descriptor {
 public:
  descriptor() = default;
  explicit descriptor(int fd) : fd_(fd) {}
  descriptor(descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  descriptor& operator=(descriptor&& other) noexcept {
    close();
    fd_ = std::exchange(other.fd_, -1);
    return *this;
  }
  ~descriptor() { close(); }
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  int fd_ = -1;
};

/// The run's own folder: the input and the two outputs' files live in it,
/// and it goes with them.
class scratch_dir {
 public:
  scratch_dir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/velmora-e2e-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a folder from " + pattern);
    path_ = pattern;
  }
  ~scratch_dir() {
    for (const char* name : {"in", "out", "err"}) ::unlink(file(name).c_str());
    ::rmdir(path_.c_str());
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  std::string file(const char* name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

descriptor open_or_fail(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) fail("cannot open " + path);
  return descriptor(fd);
}

std::pair<descriptor, descriptor> pipe_or_fail() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) fail("cannot make a pipe");
  return {descriptor(ends[0]), descriptor(ends[1])};
}

void non_blocking(const descriptor& d) {
  ::fcntl(d.get(), F_SETFL, ::fcntl(d.get(), F_GETFL) | O_NONBLOCK);
}

// The environment for the child, and libfaketime preloaded with its settings
// when `fast`. The library is loaded directly rather than through the
// faketime program, which would share a semaphore and memory named after its
// process id with the child: a run killed before it could remove them leaves
// them behind, and a later run that happens to get that id fails.
std::vector<std::string> child_environment(bool fast) {
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=";
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      asan = entry;
    } else if (entry.rfind("LD_PRELOAD=", 0) != 0 && entry.rfind("FAKETIME", 0) != 0) {
      env.push_back(entry);
    }
  }
  // libfaketime comes ahead of a sanitizer's runtime, which must be told to
  // accept it; and the sanitizer's allocator must not read the clock, or
  // libfaketime's first call, which allocates, deadlocks inside it.
  env.push_back(asan + ":verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1");
#ifdef VELMORA_LIBFAKETIME
  if (fast) {
    env.emplace_back("LD_PRELOAD=" VELMORA_LIBFAKETIME);
    env.emplace_back("FAKETIME=+0 x100");
  }
#else
  static_cast<void>(fast);
#endif
  return env;
}

// Spawned rather than forked, so that the child's peak memory is the
// program's own and not a copy of the test's. A stream given as -1 is closed.
pid_t spawn(const launch& l, bool fast, int in, int out, int err) {
  if (l.what.command.empty()) throw launch_failure("no program to run");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int streams[] = {in, out, err};
  for (int fd = 0; fd < 3; ++fd) {
    if (streams[fd] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, streams[fd], fd);
    } else {
      posix_spawn_file_actions_addclose(&actions, fd);
    }
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = l.what.command;
  std::vector<std::string> env = child_environment(fast && !l.what.emulated);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t child = -1;
  const int failed = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    errno = failed;
    fail("cannot start " + args[0]);
  }
  return child;
}

// The high-water mark of the program's resident memory, once it runs. The
// rusage of a spawned child would also count the test's own memory, which
// the child shared until its exec.
long resident_peak_kib(pid_t child) {
  const std::string proc = "/proc/" + std::to_string(child);
  std::string comm;
  std::getline(std::ifstream(proc + "/comm"), comm);
  if (comm != "velmora") return 0;
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

/// A stream read through a pipe that is closed once it has given `at` bytes.
struct cut_pipe {
  descriptor reader;
  std::size_t at = 0;
  std::string* into = nullptr;
};

/// What the test holds of the child's streams while it runs.
struct parent_ends {
  descriptor feeder;  // the input's pipe or the terminal's master side
  std::chrono::steady_clock::time_point not_before;  // when input may first be given
  cut_pipe cut;                                      // the stream the row cuts, if any
  std::string pending;                               // what is to be given next
  std::size_t fed = 0;                               // of `pending`
  std::size_t step = 0;                              // of the typed steps, the next to give
  pid_t child = -1;                                  // the program, for the launch's signal
  bool signalled = false;                            // whether it has been sent
};

// Gives the child as much input as it takes now, without waiting; typed
// steps only once the screen is ready for each.
void feed(const launch& l, parent_ends& ends, const std::string& screen) {
  if (!ends.feeder.open() || std::chrono::steady_clock::now() < ends.not_before) return;
  while (true) {
    if (ends.fed == ends.pending.size()) {
      termios modes{};
      const bool line_mode =
          ::tcgetattr(ends.feeder.get(), &modes) == 0 && (modes.c_lflag & ICANON) != 0;
      if (ends.step == l.typed.size()) {
        if (l.signal != 0 && !ends.signalled && l.ready(screen, line_mode, ends.step)) {
          ends.signalled = ::kill(ends.child, l.signal) == 0;
        }
        break;
      }
      if (!l.ready(screen, line_mode, ends.step)) break;
      ends.pending = l.typed[ends.step++];
      ends.fed = 0;
    }
    const ssize_t n =
        ::write(ends.feeder.get(), ends.pending.data() + ends.fed, ends.pending.size() - ends.fed);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
      // The program has stopped reading for good.
      ends.fed = ends.pending.size();
      ends.step = l.typed.size();
      break;
    }
    ends.fed += static_cast<std::size_t>(n);
  }
  // A pipe ends the input by closing; a terminal that goes away would be a
  // hang-up instead, so it stays open until the program has ended.
  if (l.in != input_kind::terminal) ends.feeder.close();
}

// Reads what the child wrote to the test's ends: the cut stream, and a
// terminal's echo, which is dropped so that the terminal never stops for it.
void drain(const launch& l, parent_ends& ends, outcome& o) {
  char block[4096];
  if (l.in == input_kind::terminal && ends.feeder.open()) {
    for (ssize_t n = 0; (n = ::read(ends.feeder.get(), block, sizeof block)) > 0;) {
      o.screen.append(block, static_cast<std::size_t>(n));
    }
  }
  cut_pipe& cut = ends.cut;
  while (cut.reader.open()) {
    // Closed once it has given its count, at once for a count of 0.
    if (cut.into->size() == cut.at) {
      cut.reader.close();
      break;
    }
    const std::size_t room = std::min(sizeof block, cut.at - cut.into->size());
    const ssize_t n = ::read(cut.reader.get(), block, room);
    if (n <= 0) break;
    cut.into->append(block, static_cast<std::size_t>(n));
  }
}

void wait_a_little(const parent_ends& ends) {
  pollfd fds[2];
  nfds_t count = 0;
  if (ends.feeder.open()) fds[count++] = {ends.feeder.get(), POLLIN, 0};
  if (ends.cut.reader.open()) fds[count++] = {ends.cut.reader.get(), POLLIN, 0};
  ::poll(fds, count, 2);
}

}  // namespace

program program_at(const std::string& path, const std::string& runner) {
  program p;
  std::istringstream words(runner);
  for (std::string word; words >> word;) p.command.push_back(word);
  p.emulated = !p.command.empty();
  p.command.push_back(path);
  return p;
}

namespace {

// Standard input as the row gives it; the test's end, if any, in `ends`.
descriptor open_input(const launch& l, const scratch_dir& dir, parent_ends& ends) {
  descriptor in;
  switch (l.in) {
    case input_kind::pipe:
      std::tie(in, ends.feeder) = pipe_or_fail();
      break;
    case input_kind::nonblocking:
      std::tie(in, ends.feeder) = pipe_or_fail();
      non_blocking(in);
      ends.not_before = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      break;
    case input_kind::file:
      in = open_or_fail(dir.file("in"), O_RDONLY);
      break;
    case input_kind::directory:
      in = open_or_fail(dir.path(), O_RDONLY | O_DIRECTORY);
      break;
    case input_kind::terminal: {
      int master = -1;
      int slave = -1;
      if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        fail("cannot open a terminal");
      ends.feeder = descriptor(master);
      in = descriptor(slave);
      ::fcntl(master, F_SETFD, FD_CLOEXEC);
      ::fcntl(slave, F_SETFD, FD_CLOEXEC);
      // No suspend key: a Windows console's end of input, Ctrl-Z, must reach
      // the program rather than stop it.
      termios modes{};
      if (::tcgetattr(slave, &modes) == 0) {
        modes.c_cc[VSUSP] = _POSIX_VDISABLE;
        ::tcsetattr(slave, TCSANOW, &modes);
      }
      break;
    }
    case input_kind::closed:
      break;
  }
  if (ends.feeder.open()) non_blocking(ends.feeder);
  return in;
}

// The child's end of a cut pipe; the test's end, read into `into`, in `ends`.
descriptor cut_at(std::size_t at, std::string& into, parent_ends& ends) {
  descriptor writer;
  std::tie(ends.cut.reader, writer) = pipe_or_fail();
  non_blocking(ends.cut.reader);
  ends.cut.at = at;
  ends.cut.into = &into;
  return writer;
}

/// What the row may do to a written stream: the kinds that cut it, fill it
/// and close it, and the file it goes to otherwise.
struct written_stream {
  limit_kind cut;
  limit_kind full;
  limit_kind closed;
  const char* file;
};
constexpr written_stream output_stream{limit_kind::output_cut, limit_kind::output_full,
                                       limit_kind::output_closed, "out"};
constexpr written_stream error_stream{limit_kind::errors_cut, limit_kind::errors_full,
                                      limit_kind::errors_closed, "err"};

// The child's end of a written stream, as the row leaves it; what a cut
// pipe gives is read into `into`.
descriptor open_written(const launch& l, const written_stream& stream, const scratch_dir& dir,
                        parent_ends& ends, std::string& into) {
  if (l.limit == stream.cut) return cut_at(l.limit_value, into, ends);
  if (l.limit == stream.full) return open_or_fail("/dev/full", O_WRONLY);
  if (l.limit == stream.closed) return {};
  return open_or_fail(dir.file(stream.file), O_WRONLY | O_CREAT | O_TRUNC);
}

// Standard output, on the input's terminal when the launch says so.
descriptor open_output(const launch& l, const scratch_dir& dir, const descriptor& in,
                       parent_ends& ends, outcome& o) {
  if (l.in == input_kind::nonblocking && l.limit == limit_kind::none) {
    descriptor out = cut_at(SIZE_MAX, o.out, ends);
    non_blocking(out);
    return out;
  }
  if (!l.out_on_terminal) return open_written(l, output_stream, dir, ends, o.out);
  if (l.in != input_kind::terminal) throw launch_failure("output on a terminal needs input there");
  descriptor out(::dup(in.get()));
  if (!out.open()) fail("cannot share the terminal");
  ::fcntl(out.get(), F_SETFD, FD_CLOEXEC);
  return out;
}

// What the child may use of memory, once started.
void limit_memory(const launch& l, pid_t child) {
  if (l.limit != limit_kind::address_space) return;
  const rlim_t bytes = rlim_t{l.limit_value} << 20U;
  const rlimit limit{bytes, bytes};
  if (::prlimit(child, RLIMIT_AS, &limit, nullptr) != 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    fail("cannot limit the program's address space");
  }
}

// Whether the system could not load the program in the address space it
// was given: its loader's refusal, or the kernel's, which kills the process
// before it has written anything.
bool not_loaded(const outcome& o) {
  return (o.status == 127 &&
          o.err.find("error while loading shared libraries") != std::string::npos) ||
         (o.status == 128 + SIGSEGV && o.out.empty() && o.err.empty());
}

// as:0: the address space limited before the program is loaded, to the least
// in which the system loads it, found by trying in steps of 64 KiB. None of
// the program's own memory can then be had.
outcome run_in_least_address_space(const launch& l) {
  launch tried = l;
  tried.limit = limit_kind::none;
  // libfaketime would take memory of its own as the program loads.
  tried.fast = false;
  constexpr std::size_t step = std::size_t{64} << 10U;
  for (std::size_t bytes = std::size_t{1} << 20U; bytes <= std::size_t{64} << 20U; bytes += step) {
    tried.what.command = {"prlimit", "--as=" + std::to_string(bytes), "--"};
    tried.what.command.insert(tried.what.command.end(), l.what.command.begin(),
                              l.what.command.end());
    outcome o = run(tried);
    if (!not_loaded(o)) return o;
  }
  throw launch_failure("the program could not be loaded in 64 MiB of address space");
}

}  // namespace

outcome run(const launch& l) {
  if (l.limit == limit_kind::address_space && l.limit_value == 0)
    return run_in_least_address_space(l);
  std::signal(SIGPIPE, SIG_IGN);
  const scratch_dir dir;
  if (!(std::ofstream(dir.file("in"), std::ios::binary) << l.input)) {
    throw launch_failure("cannot write the input into " + dir.file("in"));
  }

  // Every descriptor is closed on exec: the child keeps only 0, 1 and 2.
  outcome o;
  parent_ends ends;
  descriptor in = open_input(l, dir, ends);
  descriptor out = open_output(l, dir, in, ends, o);
  descriptor err = open_written(l, error_stream, dir, ends, o.err);
  const bool all_streams = in.open() && out.open() && err.open();

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = spawn(l, l.fast && all_streams, in.get(), out.get(), err.get());
  in.close();
  out.close();
  err.close();
  limit_memory(l, child);

  ends.pending = l.typed.empty() ? l.input : std::string();
  ends.child = child;
  int status = 0;
  const auto deadline = start + l.deadline;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    o.peak_kib = std::max(o.peak_kib, resident_peak_kib(child));
    feed(l, ends, o.screen);
    drain(l, ends, o);
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      throw launch_failure("the program did not end within " + std::to_string(l.deadline.count()) +
                           " ms" +
                           (ends.fed < ends.pending.size() || ends.step < l.typed.size()
                                ? ", with input still to give"
                                : ""));
    }
    wait_a_little(ends);
  }
  drain(l, ends, o);
  o.elapsed = std::chrono::steady_clock::now() - start;
  // What went to a file, read back; a cut stream holds what its pipe gave.
  if (ends.cut.into != &o.out && !l.out_on_terminal) o.out = slurp(dir.file("out"));
  if (ends.cut.into != &o.err) o.err = slurp(dir.file("err"));
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

}  // namespace velmora::testing
