#include "Platform/Qt/QtHelpViewer.h"

#include "Platform/Qt/QtHelpWindow.h"

#include <QApplication>
#include <QFileInfo>

namespace Platform {

QtHelpViewer::QtHelpViewer() = default;

// The window goes with the viewer, also when a dialog holds it for the moment.
QtHelpViewer::~QtHelpViewer() { delete m_pWindow.data(); }

bool QtHelpViewer::OpenPage(const std::string& path) { return OpenPageAt(path, {}); }

bool QtHelpViewer::OpenPageAt(const std::string& path, const std::string& section)
{
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile())
        return false;
    return WindowAboveModalDialog()->ShowPage(file, QString::fromStdString(section));
}

QtHelpWindow* QtHelpViewer::Window() const { return m_pWindow.data(); }

// A Help button sits in a modal dialog, which blocks every window outside it; the help window
// belongs to the dialog while it runs, so that it can be read and clicked beside it. When that
// dialog goes, it takes the window along and the next page makes a new one.
QtHelpWindow* QtHelpViewer::WindowAboveModalDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (m_pWindow.isNull())
        m_pWindow = new QtHelpWindow(modal);
    else if (m_pWindow->parentWidget() != modal && modal != nullptr)
        m_pWindow->setParent(modal, Qt::Window);
    return m_pWindow.data();
}

}  // namespace Platform
