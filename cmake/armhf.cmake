# Cross build for 32-bit ARM Linux (armhf: ARMv7 with hardware floating
# point, as Raspberry Pi OS 32-bit) with Debian's toolchain; the programs it
# builds, the tests among them, run under qemu-user. The first of the
# platforms whose std::size_t and long are 32 bits.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
