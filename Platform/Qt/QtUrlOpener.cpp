/*
 * Parses the address strictly and hands it to the desktop, answering false when either step fails.
 */
#include "Platform/Qt/QtUrlOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace Platform {

bool QtUrlOpener::OpenUrl(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace Platform
