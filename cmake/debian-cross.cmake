# What every Linux machine built with Debian's cross toolchains shares,
# included by its toolchain file once that has named the compiler: the
# machine's headers and libraries are under /usr/TRIPLE, TRIPLE being the
# compiler's name without -g++, and the programs of this machine build it.
set(CMAKE_SYSTEM_NAME Linux)
get_filename_component(velmora_compiler "${CMAKE_CXX_COMPILER}" NAME)
string(REGEX REPLACE "-g\\+\\+$" "" velmora_triple "${velmora_compiler}")
set(CMAKE_FIND_ROOT_PATH /usr/${velmora_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
