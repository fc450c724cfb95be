# This machine, x86-64 Linux, with its own g++: not a cross build. The
# release's presets build every machine's downloads from a toolchain file,
# this machine's among them.
set(CMAKE_CXX_COMPILER g++)
