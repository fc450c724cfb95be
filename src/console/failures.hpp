// The kinds of failure the program can raise. Each carries the upper-case
// qualified name shown in the abnormal-end report and a message telling where
// it arose; handlers choose by type.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class failure : public std::runtime_error {
 public:
  failure(const char* qualified_name, const std::string& message)
      : std::runtime_error(message), qualified_name_(qualified_name) {}

  const char* qualified_name() const noexcept { return qualified_name_; }

 private:
  const char* qualified_name_;
};

/// The input text is not an integer, or its value leaves the signed 32-bit range.
class data_error : public failure {
 public:
  explicit data_error(const std::string& message) : failure("VELMORA.DATA_ERROR", message) {}
};

/// A value lies outside the range declared for it.
class range_error : public failure {
 public:
  explicit range_error(const std::string& message) : failure("VELMORA.RANGE_ERROR", message) {}
};

/// Standard input has no character left where one is needed.
class end_error : public failure {
 public:
  explicit end_error(const std::string& message) : failure("VELMORA.END_ERROR", message) {}
};

/// A stream reported a failure other than the end of input.
class device_error : public failure {
 public:
  explicit device_error(const std::string& message) : failure("VELMORA.DEVICE_ERROR", message) {}
};

/// An object could not be allocated.
class storage_error : public failure {
 public:
  static constexpr const char* qualified_name_of = "VELMORA.STORAGE_ERROR";
  explicit storage_error(const std::string& message) : failure(qualified_name_of, message) {}
};

}  // namespace velmora
