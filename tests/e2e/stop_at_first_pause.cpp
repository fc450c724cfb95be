// Preloaded into the real program in place of the system's sleeps: the run
// ends at its first pause, so that what is counted is the work before it,
// the fill and the first drawing.
#include <time.h>
#include <unistd.h>

extern "C" int nanosleep(const timespec*, timespec*) { _exit(0); }
extern "C" int clock_nanosleep(clockid_t, int, const timespec*, timespec*) { _exit(0); }
