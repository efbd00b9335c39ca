/*
 * Holds one observer for the whole program and passes it the messages noted.
 */
#include "GSource/Core/GUnhandledMessages.h"

#include "GSource/Core/GTestHooks.h"

#include <utility>

namespace {

GUnhandledMessageObserver& Observer()
{
    // Built on first use, so a call during another file's static initialisation finds it ready.
    static GUnhandledMessageObserver observer;
    return observer;
}

}  // namespace

GUnhandledMessageObserver SetUnhandledMessageObserver(GUnhandledMessageObserver observer)
{
    return std::exchange(Observer(), std::move(observer));
}

void NoteUnhandledMessage(const GStdObject& receiver, int32_t message)
{
    if (Observer())
        Observer()(receiver, message);
}
