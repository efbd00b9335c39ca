/*
 * Ends the process with std::exit, so atexit handlers and static destructors run.
 */
#include "Platform/Posix/PosixProcessExit.h"

#include <cstdlib>

namespace Platform {

void PosixProcessExit::Exit(int code) { std::exit(code); }

}  // namespace Platform
