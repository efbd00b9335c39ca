// Hands what the program has asked of the window system (a new cursor, freshly painted pixels)
// to it at once. Long work keeps the event loop from running, and the event loop is what
// normally sends these requests on: without this, a wait cursor set at the start of the work
// would reach the screen only when the work is over.
#pragma once

namespace Platform {

// Sends the pending requests to the X server; nothing on other platforms (offscreen, tests).
void FlushWindowSystem();

}  // namespace Platform
