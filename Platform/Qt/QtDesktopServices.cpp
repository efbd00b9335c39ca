/*
 * Builds one object for each desktop service and hands its raw pointer to the matching Install
 * function, so whoever uses a service borrows it while this object stays the owner. The pointers
 * are good only for this object's lifetime.
 */
#include "Platform/Qt/QtDesktopServices.h"

#include "Platform/Posix/FontconfigFontCatalog.h"
#include "Platform/Qt/QtClipboard.h"
#include "Platform/Qt/QtFileDialogs.h"
#include "Platform/Qt/QtHelpViewer.h"
#include "Platform/Qt/QtMessageBoxes.h"
#include "Platform/Qt/QtPreferenceStore.h"
#include "Platform/Qt/QtUrlOpener.h"
#include "Platform/Qt/QtWaitBox.h"

namespace Platform {

QtDesktopServices::QtDesktopServices(const std::string& applicationName, const std::string& maker,
                                     const std::string& product)
    : m_MessageBoxes(std::make_unique<QtMessageBoxes>(applicationName)),
      m_Clipboard(std::make_unique<QtClipboard>()),
      m_FileDialogs(std::make_unique<QtFileDialogs>()),
      m_HelpViewer(std::make_unique<QtHelpViewer>()),
      m_FontCatalog(std::make_unique<FontconfigFontCatalog>()),
      m_PreferenceStore(
          std::make_unique<QtPreferenceStore>(QtPreferenceStore::ForProduct(maker, product))),
      m_UrlOpener(std::make_unique<QtUrlOpener>()), m_WaitBox(std::make_unique<QtWaitBox>())
{
    // Installing waits for the constructor body, when every member is built: if making one of them
    // throws, nothing has been installed yet.
    InstallMessageBoxes(m_MessageBoxes.get());
    InstallClipboard(m_Clipboard.get());
    InstallFileDialogs(m_FileDialogs.get());
    InstallHelpViewer(m_HelpViewer.get());
    InstallFontCatalog(m_FontCatalog.get());
    InstallPreferenceStore(m_PreferenceStore.get());
    InstallUrlOpener(m_UrlOpener.get());
    InstallWaitBox(m_WaitBox.get());
}

QtDesktopServices::~QtDesktopServices()
{
    // The body runs before the members are destroyed, so each service is withdrawn while it still
    // exists. Null goes in whatever is installed, so the lifetimes of two such objects must not
    // overlap.
    InstallMessageBoxes(nullptr);
    InstallClipboard(nullptr);
    InstallFileDialogs(nullptr);
    InstallHelpViewer(nullptr);
    InstallFontCatalog(nullptr);
    InstallPreferenceStore(nullptr);
    InstallUrlOpener(nullptr);
    InstallWaitBox(nullptr);
}

}  // namespace Platform
