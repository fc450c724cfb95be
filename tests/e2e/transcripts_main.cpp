// Prints, for the browser's tests, every row of the session table with the
// bytes and the exit status of its dialogue in process, read a line at a
// time as at a terminal, and the steps a user types to give it its input,
// each where the program waits for it: one JSON object a line.
// Usage: session_transcripts [TABLE]
#include <cstdio>
#include <string>

#include "support/sessions.hpp"

namespace {

std::string json_string(const std::string& bytes) {
  std::string text = "\"";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      text += '\\';
      text += ch;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Every byte as a code point of its own value, so that a reader gets
      // the bytes back exactly, those above 127 included.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      text += escape;
    } else {
      text += ch;
    }
  }
  return text + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string table = argc > 1 ? argv[1] : VELMORA_SESSIONS;
  for (const velmora::testing::session& s : velmora::testing::read_sessions(table)) {
    const velmora::testing::typed_dialogue d = velmora::testing::dialogue_at_a_terminal(s);
    std::string steps;
    for (const velmora::testing::typed_step& step : d.steps) {
      if (!steps.empty()) steps += ',';
      steps += "{\"at\":" + std::to_string(step.at) + ",\"text\":" + json_string(step.text) +
               ",\"line\":" + (step.ends_line ? "true" : "false") + "}";
    }
    std::printf(
        "{\"name\":%s,\"stdin\":%s,\"limit\":%s,\"input\":%s,\"typed_end\":%s,\"out\":%s,"
        "\"err\":%s,\"status\":%d,\"steps\":[%s]}\n",
        json_string(s.name).c_str(), json_string(velmora::testing::stdin_text(s)).c_str(),
        json_string(velmora::testing::limit_text(s)).c_str(), json_string(s.input).c_str(),
        s.typed_end ? "true" : "false", json_string(d.out).c_str(), json_string(d.err).c_str(),
        d.status, steps.c_str());
  }
  return 0;
}
