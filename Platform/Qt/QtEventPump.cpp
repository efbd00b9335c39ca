/*
 * Handles the pending Qt events, leaving user input queued for a later call unless the caller
 * admits it.
 */
#include "Platform/Qt/QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace Platform {

void QtEventPump::ProcessPendingEvents(bool userInput)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::processEvents(userInput ? QEventLoop::AllEvents
                                              : QEventLoop::ExcludeUserInputEvents);
}

}  // namespace Platform
