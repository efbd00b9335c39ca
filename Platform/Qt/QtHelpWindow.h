// The program's own help window: a browser over the loose help pages with back, forward and the
// contents page. Links between pages are followed inside it; a link to anything other than a
// local file goes to the desktop through the installed web-address opener.
#pragma once

#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace Platform {

class QtHelpWindow final : public QWidget {
public:
    // The contents page lies beside every other page.
    static constexpr const char* kContentsPage = "HelpIntro.html";

    explicit QtHelpWindow(QWidget* parent = nullptr);

    // Shows the page file (a local path), raising the window; false when it is not a file. With
    // a section, the page is scrolled to the element of that id.
    bool ShowPage(const QString& path, const QString& section = QString());

    // Follows a link as a click on it does: a local page inside, anything else outside.
    void FollowLink(const QUrl& link);
    void GoBack();
    void GoForward();
    void GoToContents();

    QUrl CurrentPage() const;
    bool CanGoBack() const;
    bool CanGoForward() const;

private:
    void Load(const QUrl& page);
    void UpdateCaptionAndButtons();

    QTextBrowser* m_pBrowser = nullptr;
    QAction* m_pBack = nullptr;
    QAction* m_pForward = nullptr;
    QAction* m_pContents = nullptr;
};

}  // namespace Platform
