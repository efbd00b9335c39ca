// Hooks for tests only: the program never calls these. They live beside the state they reach
// (GUnhandledMessages.cpp, GMessageID.cpp), which the test support library cannot see, and are
// declared here, apart from the program's own headers, so that no product code comes to rely
// on them.
#pragma once

#include <cstdint>
#include <functional>

class GStdObject;

using GUnhandledMessageObserver = std::function<void(const GStdObject& receiver, int32_t message)>;

// Installs the observer of the messages that reach an object's base handler unhandled (an empty
// one for none); answers the one it replaces.
GUnhandledMessageObserver SetUnhandledMessageObserver(GUnhandledMessageObserver observer);

// Empties every message family's tables and the registry of ranges, as they are when the
// process starts; for tests that check that state whatever ran before them.
void ClearAllMessageTables();
