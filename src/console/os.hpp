// The few calls each platform provides to the real streams: posix.cpp on
// POSIX systems, windows.cpp on Windows. Errors are reported in errno.
#pragma once

#include <cstddef>

namespace velmora::os {

/// Prepares `fd` for reading bytes; tells whether it is a regular file.
bool prepare_input(int fd);
/// Prepares `fd` for writing text.
void prepare_output(int fd);
/// Reads up to `size` bytes: the count, 0 at the end of input, or -1 on a
/// failure. An interrupted read is tried again.
long read_some(int fd, unsigned char* buffer, std::size_t size);
/// Writes some of the `size` bytes: how many of them, or -1 on a failure. An
/// interrupted write is tried again.
long write_some(int fd, const char* bytes, std::size_t size);

}  // namespace velmora::os
