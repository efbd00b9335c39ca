// The messages that reach an object's base handler unhandled: the default of GStdObject::Message
// and of the brain's own handler. The program does nothing with them; a test watches them to
// find a command whose receiver has no case for it (its observer is set with
// SetUnhandledMessageObserver of GSource/Core/GTestHooks.h).
#pragma once

#include <cstdint>

class GStdObject;

// Tells the observer, if there is one, that the receiver took no action on the message.
void NoteUnhandledMessage(const GStdObject& receiver, int32_t message);
