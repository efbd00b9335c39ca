#include "Platform/Qt/QtHelpViewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Platform {

bool QtHelpViewer::ShowCompiledHelpTopic(const std::string&) { return false; }

bool QtHelpViewer::OpenPage(const std::string& path)
{
    // The desktop's opener starts detached and reports success even for a missing file, so
    // the file is looked for first.
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

}  // namespace Platform
