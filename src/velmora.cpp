// The program entry: the system it runs on, then the dialogue.
#include "console/console.hpp"
#include "dialogue.hpp"
#include "platform/platform.hpp"

int main() {
  velmora::platform& sys = velmora::native_platform();
  velmora::console console(sys);
  return velmora::executer(console, sys);
}
