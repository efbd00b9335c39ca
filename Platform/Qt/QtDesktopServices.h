// The real implementations of the desktop-facing platform interfaces: message boxes, clipboard,
// file choosers, help viewer, fonts, the preference store, the web-address opener and the wait
// box. The program makes one after its QApplication; it installs everything it holds and
// uninstalls it again when it goes away.
#pragma once

#include <memory>
#include <string>

namespace Platform {

class QtMessageBoxes;
class QtClipboard;
class QtFileDialogs;
class QtHelpViewer;
class FontconfigFontCatalog;
class QtPreferenceStore;
class QtUrlOpener;
class QtWaitBox;

class QtDesktopServices {
public:
    // applicationName captions the message boxes; the preferences live in the maker's and
    // product's configuration files (QtPreferenceStore::ForProduct).
    QtDesktopServices(const std::string& applicationName, const std::string& maker,
                      const std::string& product);
    ~QtDesktopServices();

    QtDesktopServices(const QtDesktopServices&) = delete;
    QtDesktopServices& operator=(const QtDesktopServices&) = delete;

private:
    std::unique_ptr<QtMessageBoxes> m_MessageBoxes;
    std::unique_ptr<QtClipboard> m_Clipboard;
    std::unique_ptr<QtFileDialogs> m_FileDialogs;
    std::unique_ptr<QtHelpViewer> m_HelpViewer;
    std::unique_ptr<FontconfigFontCatalog> m_FontCatalog;
    std::unique_ptr<QtPreferenceStore> m_PreferenceStore;
    std::unique_ptr<QtUrlOpener> m_UrlOpener;
    std::unique_ptr<QtWaitBox> m_WaitBox;
};

}  // namespace Platform
