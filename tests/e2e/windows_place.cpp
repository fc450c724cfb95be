// The Windows place: the program under wine, where standard output and
// standard error leave in text mode, a broken pipe is a refused write rather
// than a signal, and input typed at a console ends with Ctrl-Z then Return.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "e2e/places.hpp"

namespace velmora::e2e {
namespace {

/// The bytes a text stream carries for `text`: each LF leaves as CR LF.
std::string as_written(const std::string& text) {
  std::string crlf;
  for (const char ch : text) crlf += ch == '\n' ? "\r\n" : std::string(1, ch);
  return crlf;
}

/// What a text stream cut after `cut_at` bytes gives of `text`.
std::string as_written(const std::string& text, const testing::fake_output& stream) {
  std::string bytes = as_written(text);
  if (stream.cut_at) bytes.resize(std::min(bytes.size(), *stream.cut_at));
  return bytes;
}

/// What a Windows console under wine shows, read as text: wine draws the
/// console through the terminal with control sequences, moving the cursor
/// over a line's last spaces and erasing the rest of the line rather than
/// writing them. So every sequence goes, a cursor move forward becomes its
/// spaces, CRs go, and so do the spaces that end a line. An unfinished
/// sequence at the end is left out.
std::string screen_text(const std::string& screen) {
  std::string text;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] == '\x1b') {
      std::size_t end = i + 2;
      while (end < screen.size() && (screen[end] < '@' || screen[end] > '~')) ++end;
      if (end >= screen.size()) break;
      if (screen[end] == 'C') {
        const std::string count = screen.substr(i + 2, end - i - 2);
        text.append(count.empty() ? 1 : std::stoul(count), ' ');
      }
      i = end;
    } else if (screen[i] != '\r') {
      text += screen[i];
    }
  }
  std::string trimmed;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); start <= text.size(); end = text.find('\n', start)) {
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    line.erase(line.find_last_not_of(' ') + 1);
    trimmed += line;
    if (end == std::string::npos) break;
    trimmed += '\n';
    start = end + 1;
  }
  return trimmed;
}

/// A session typed at a Windows console as a user does: each line once the
/// prompt before it shows, the keys echoed where they were typed.
struct console_typing {
  std::vector<std::string> keys;
  /// For each step, what the screen shows before it.
  std::vector<std::string> before;
  std::string transcript;
};

/// The row's typed steps as keys at a Windows console, where Ctrl-Z then
/// Return is the end of input, each echoed where it was typed.
console_typing typing_at_a_console(const testing::session& s) {
  const testing::typed_dialogue d = testing::dialogue_at_a_terminal(s);
  console_typing t;
  std::size_t shown = 0;
  for (const testing::typed_step& step : d.steps) {
    t.transcript += d.out.substr(shown, step.at - shown);
    shown = step.at;
    t.before.push_back(t.transcript);
    t.keys.push_back(step.text + (step.ends_line ? "\r" : "\x1a\r"));
    t.transcript += step.text + (step.ends_line ? "\n" : "^Z\n");
  }
  t.transcript += d.out.substr(shown);
  return t;
}

testing::outcome expected_on_windows(const testing::session& s) {
  in_memory memory(s);
  testing::fake_platform& sys = memory.f.sys;
  // Wine gives a Windows program no usable handle for a closed descriptor,
  // a directory, or a pipe whose reader left before it started: its C
  // library tells each as an invalid argument.
  const char* invalid = std::strerror(EINVAL);
  if (s.in == testing::input_kind::closed || s.in == testing::input_kind::directory) {
    sys.in.failure = invalid;
  }
  for (testing::fake_output* stream : {&sys.out, &sys.err}) {
    if (stream->cut_at == 0U) {
      stream->cut_at.reset();
      stream->capacity = 0;
      stream->refusal = invalid;
    }
  }
  testing::outcome o = memory.run();
  o.out = s.in == testing::input_kind::terminal ? screen_text(typing_at_a_console(s).transcript)
                                                : as_written(o.out, sys.out);
  o.err = as_written(o.err, sys.err);
  return o;
}

/// A terminal row at a Windows console: wine gives a program a console only
/// when its input and output are the terminal, so the output is read as
/// the screen shows it, beside the keys echoed.
testing::outcome at_a_console(const testing::program& what, const testing::session& s) {
  const console_typing typing = typing_at_a_console(s);
  testing::launch l;
  l.what = what;
  l.in = testing::input_kind::terminal;
  l.out_on_terminal = true;
  l.typed = typing.keys;
  // Wine's console reads keys in the terminal's raw mode, which it sets only
  // once the program reads: a key typed before that would be taken by the
  // terminal's own line editing.
  l.ready = [&](const std::string& screen, bool line_mode, std::size_t step) {
    return !line_mode && screen_text(screen).rfind(screen_text(typing.before[step]), 0) == 0;
  };
  testing::outcome o = testing::run(l);
  o.out = screen_text(o.screen);
  return o;
}

testing::outcome actual_on_windows(const testing::program& what, const testing::session& s) {
  return s.in == testing::input_kind::terminal ? at_a_console(what, s) : run_row(what, s);
}

}  // namespace

place windows_place(testing::program what, bool limits_address_space) {
  return {std::move(what), limits_address_space, false, expected_on_windows, actual_on_windows};
}

}  // namespace velmora::e2e
