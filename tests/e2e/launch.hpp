// Runs the real program as a child process, with its standard streams wired
// to pipes, files, devices or nothing at all, and collects what it wrote.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmora::testing {

/// `terminal`: a pseudo-terminal in its usual line mode, the input typed on it.
enum class input_kind { pipe, file, closed, directory, terminal };
enum class output_kind { file, full_device, closed, pipe_without_reader };

struct launch {
  std::string input;
  input_kind in = input_kind::pipe;
  output_kind out = output_kind::file;
  /// Runs the program's clock and sleeps a hundred times faster, where
  /// libfaketime was found when the tests were configured.
  bool fast = false;
  /// A limit on the child's address space, in bytes. Input must come through
  /// the pipe, and `fast` must be off, for it to be in force in time.
  std::optional<rlim_t> address_space;
  /// Once the output file holds this many bytes, the program is sent SIGTERM:
  /// for a run that would go on for hours.
  std::optional<std::size_t> stop_at_output;
};

struct outcome {
  std::string out;
  std::string err;
  /// The exit status, or 128 plus the signal that ended the program.
  int status = -1;
  /// The program's peak resident memory, as last seen while it ran.
  long peak_kib = 0;
  std::chrono::steady_clock::duration elapsed{};
};

inline launch with_input(std::string input) {
  launch l;
  l.input = std::move(input);
  return l;
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class scratch_dir {
 public:
  scratch_dir() {
    std::string pattern = ::testing::TempDir() + "velmora-e2e-XXXXXX";
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~scratch_dir() {
    for (const char* name : {"/in", "/out", "/err"}) ::unlink((path_ + name).c_str());
    ::rmdir(path_.c_str());
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  std::string file(const char* name) const { return path_ + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The environment for the child, and libfaketime preloaded with its settings
// when `fast`. The library is loaded directly rather than through the
// faketime program, which would share a semaphore and memory named after its
// process id with the child: a run killed before it could remove them leaves
// them behind, and a later run that happens to get that id fails.
inline std::vector<std::string> child_environment(bool fast) {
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

inline void type_in(int fd, const std::string& input) {
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
    if (n <= 0) break;  // the program may end before reading everything
    done += static_cast<std::size_t>(n);
  }
}

// Spawned rather than forked, so that the child's peak memory is the
// program's own and not a copy of the test's.
inline pid_t spawn(const launch& l, int in, int out, int err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) {
    posix_spawn_file_actions_adddup2(&actions, in, 0);
  } else {
    posix_spawn_file_actions_addclose(&actions, 0);
  }
  if (out >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  } else {
    posix_spawn_file_actions_addclose(&actions, 1);
  }
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

#ifdef VELMORA_RUNNER
  // Another platform's build, under its emulator: libfaketime cannot reach its clock.
  std::vector<std::string> args = {VELMORA_RUNNER, VELMORA_EXECUTABLE};
  std::vector<std::string> env = child_environment(false);
  static_cast<void>(l);
#else
  std::vector<std::string> args = {VELMORA_EXECUTABLE};
  std::vector<std::string> env = child_environment(l.fast);
#endif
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
  return failed == 0 ? child : -1;
}

// The high-water mark of the program's resident memory, once it runs. The
// rusage of a spawned child would also count the test's own memory, which
// the child shared until its exec.
inline long resident_peak_kib(pid_t child) {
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

inline outcome run(const launch& l) {
  std::signal(SIGPIPE, SIG_IGN);
  scratch_dir dir;
  const std::string in_path = dir.file("/in");
  std::ofstream(in_path, std::ios::binary) << l.input;
  const std::string out_path = dir.file("/out");
  const std::string err_path = dir.file("/err");

  // Every descriptor is closed on exec: the child keeps only 0, 1 and 2.
  int in = -1;
  int feeder = -1;
  if (l.in == input_kind::pipe) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    in = ends[0];
    feeder = ends[1];
  } else if (l.in == input_kind::file) {
    in = ::open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
  } else if (l.in == input_kind::directory) {
    in = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else if (l.in == input_kind::terminal) {
    if (::openpty(&feeder, &in, nullptr, nullptr, nullptr) != 0) return {};
    ::fcntl(feeder, F_SETFD, FD_CLOEXEC);
    ::fcntl(in, F_SETFD, FD_CLOEXEC);
  }
  int out = -1;
  if (l.out == output_kind::file) {
    out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  } else if (l.out == output_kind::full_device) {
    out = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  } else if (l.out == output_kind::pipe_without_reader) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    ::close(ends[0]);
    out = ends[1];
  }
  const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = spawn(l, in, out, err);
  for (const int fd : {in, out, err}) {
    if (fd >= 0) ::close(fd);
  }
  if (child < 0) {
    ADD_FAILURE() << "could not start the program";
    return {};
  }
  // The program allocates nothing before it has read its input, so a limit
  // set now is in force in time.
  if (l.address_space) {
    const rlimit limit{*l.address_space, *l.address_space};
    ::prlimit(child, RLIMIT_AS, &limit, nullptr);
  }
  if (feeder >= 0) type_in(feeder, l.input);
  // A pipe ends the input by closing; a terminal that goes away would be a
  // hang-up instead, so it stays open until the program has ended.
  if (l.in == input_kind::pipe) ::close(feeder);

  int status = 0;
  long peak_kib = 0;
  const auto deadline = start + std::chrono::seconds(60);
  bool stopped = false;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    peak_kib = std::max(peak_kib, resident_peak_kib(child));
    struct stat written {};
    if (l.stop_at_output && !stopped && ::stat(out_path.c_str(), &written) == 0 &&
        static_cast<std::size_t>(written.st_size) >= *l.stop_at_output) {
      ::kill(child, SIGTERM);
      stopped = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "the program did not end";
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (l.in == input_kind::terminal) ::close(feeder);
  outcome o;
  o.elapsed = std::chrono::steady_clock::now() - start;
  o.out = l.out == output_kind::file ? slurp(out_path) : std::string();
  o.err = slurp(err_path);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  o.peak_kib = peak_kib;
  return o;
}

}  // namespace velmora::testing
