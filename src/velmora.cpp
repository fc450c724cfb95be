// The program entry: the system it runs on, then the dialogue.
#include "console/console.hpp"
#include "dialogue.hpp"
#include "platform/platform.hpp"

int main() {
  velmora::platform& systeme = velmora::native_platform();
  velmora::console console(systeme);
  return velmora::executer(console, systeme);
}
