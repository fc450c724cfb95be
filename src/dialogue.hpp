// Everything the user talks to: the banner, the menu, the length prompt and
// the main loop that survives any failure of one pass.
#pragma once

#include "console/console.hpp"
#include "platform/platform.hpp"

namespace velmora {

/// Runs the main procedure (banner, then passes until the user quits; a pass
/// that fails is reported and the next one begins) and ends the program;
/// returns the exit status. Each pass's vector has its storage from `systeme`.
int executer(console& c, platform& systeme);

}  // namespace velmora
