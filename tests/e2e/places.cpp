/*
 * Pairs two ways of running a session row: the dialogue over in-memory streams gives the expected
 * outcome, the launched program the actual one, and posix_place hands both out as function
 * pointers.
 */
#include "e2e/places.hpp"

#include <csignal>
#include <utility>

#include "dialogue.hpp"

namespace velmora::e2e {

in_memory::in_memory(const testing::session& s)
    : f(s.input, s.in == testing::input_kind::file,
        [&](testing::fake_platform& sys) { testing::limit_in_memory(s, sys); }) {}

testing::outcome in_memory::run() {
  testing::outcome o;
  o.status = executer(f.con, f.sys);
  o.out = f.out.data;
  o.err = f.err.data;
  return o;
}

testing::outcome run_row(const testing::program& what, const testing::session& s) {
  testing::launch l;
  l.what = what;
  l.input = s.input;
  l.in = s.in;
  // Ctrl-D, which a terminal in line mode takes as end of input only at the start of a line.
  if (s.typed_end) l.input += "\x04";
  l.limit = s.limit;
  l.limit_value = s.limit_value;
  l.fast = true;
  return testing::run(l);
}

namespace {

testing::outcome expected_on_posix(const testing::session& s) {
  in_memory memory(s);
  testing::outcome o = memory.run();
  // The write that finds the reader gone ends the program by its signal,
  // with what it had written before.
  if (const auto& held = memory.f.sys.broken_pipe) {
    o.out.resize(held->out);
    o.err.resize(held->err);
    // SIGPIPE is 13 on Linux, so 141, matching how a launched run reports death by signal.
    o.status = 128 + SIGPIPE;
  }
  return o;
}

}  // namespace

place posix_place(testing::program what, bool limits_address_space) {
  // The literal true fills non_blocking_streams.
  return {std::move(what), limits_address_space, true, expected_on_posix, run_row};
}

}  // namespace velmora::e2e
