/*
 * Sends a text to the one registered handler, or to the debug trace when none is set.
 */
#include "GSource/GUserMessage.h"

#include "GSource/GAssertCheck.h"

namespace {
GUserMessageHandler& Handler()
{
    // Built on first use, so a handler can be registered even during static initialisation.
    static GUserMessageHandler handler;
    return handler;
}
}  // namespace

void ShowUserMessageOK(const std::string& text)
{
    if (Handler())
        Handler()(text);
    else
        WriteDebugTrace("Message to user: " + text);
}

void SetUserMessageHandler(GUserMessageHandler handler) { Handler() = std::move(handler); }
