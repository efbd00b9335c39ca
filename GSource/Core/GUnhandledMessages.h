// The messages that reach an object's base handler unhandled: the default of GStdObject::Message
// and of the brain's own handler. The program does nothing with them; a test watches them to
// find a command whose receiver has no case for it.
#pragma once

#include <cstdint>
#include <functional>

class GStdObject;

using GUnhandledMessageObserver = std::function<void(const GStdObject& receiver, int32_t message)>;

// Installs the observer (an empty one for none); answers the one it replaces.
GUnhandledMessageObserver SetUnhandledMessageObserver(GUnhandledMessageObserver observer);

// Tells the observer, if there is one, that the receiver took no action on the message.
void NoteUnhandledMessage(const GStdObject& receiver, int32_t message);
