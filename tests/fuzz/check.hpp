// A property that must hold for every input a fuzz target is given.
#pragma once

#include <cstdio>
#include <cstdlib>

#define VELMORA_CHECK(condition)                                                            \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)
