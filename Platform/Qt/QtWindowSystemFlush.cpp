/*
 * Flushes the XCB connection that Qt itself uses, without waiting for the server's replies.
 */
#include "Platform/Qt/QtWindowSystemFlush.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace Platform {

void FlushWindowSystem()
{
    // Null before the application exists, and under a plain QCoreApplication.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        return;
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr)
        xcb_flush(x11->connection());
}

}  // namespace Platform
