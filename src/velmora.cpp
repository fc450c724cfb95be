// The program entry: the real streams and clock, then the dialogue.
#include "console/console.hpp"
#include "console/platform.hpp"
#include "dialogue.hpp"
#include "sorting/vecteur.hpp"

int main() {
  velmora::fd_source input(0);
  velmora::fd_sink output(1, "standard output");
  velmora::fd_sink errors(2, "standard error");
  velmora::monotonic_clock clock;
  velmora::console console(input, output, errors, clock);
  return velmora::executer(console, velmora::t_vecteur::longueur_limite);
}
