// How the platform contract gives the system's standard input its bytes and
// reads back what was written to standard error: one file a system, as the
// platform itself, so that the contract reads the same everywhere.
#pragma once

#include <string>

namespace velmora::testing {

/// Standard input that gives `bytes`, as the system's own input would, from
/// its making on.
class input_given {
 public:
  explicit input_given(const std::string& bytes);
  ~input_given();
  input_given(const input_given&) = delete;
  input_given& operator=(const input_given&) = delete;
  /// Whether the platform must call this input a regular file.
  bool regular() const;
  /// After the end of input has been read: ends it again, as a user at a
  /// terminal must, where a read after the end waits for more. A file or a
  /// pipe stays at its end.
  void end_again();

 private:
  // The files of a system that has them; the browser's stub keeps its own.
  [[maybe_unused]] std::string path_;
};

/// Everything written to standard error between its making and bytes().
class errors_written {
 public:
  errors_written();
  ~errors_written();
  errors_written(const errors_written&) = delete;
  errors_written& operator=(const errors_written&) = delete;
  /// What was written so far; standard error goes back to what it was.
  std::string bytes();

 private:
  [[maybe_unused]] std::string path_;
  /// Standard error as it was, while a file stands in for it.
  [[maybe_unused]] int kept_ = -1;
};

}  // namespace velmora::testing
