/*
 * Loads help pages from local files into a text browser and routes clicks on their links. ShowPage
 * and FollowLink both end in Load, while back and forward walk the history the browser keeps. The
 * browser's source is the only record of the current page, and links are resolved against it.
 */
#include "Platform/Qt/QtHelpWindow.h"

#include "Platform/UrlOpener.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace Platform {

namespace {
constexpr int kInitialWidth = 760;
constexpr int kInitialHeight = 640;
}  // namespace

QtHelpWindow::QtHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Help left open does not keep the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* toolBar = new QToolBar(this);
    m_pBack = toolBar->addAction(tr("Back"), this, [this] { GoBack(); });
    m_pBack->setShortcut(QKeySequence::Back);
    m_pForward = toolBar->addAction(tr("Forward"), this, [this] { GoForward(); });
    m_pForward->setShortcut(QKeySequence::Forward);
    m_pContents = toolBar->addAction(tr("Contents"), this, [this] { GoToContents(); });

    m_pBrowser = new QTextBrowser(this);
    // Every click comes to FollowLink, which decides between inside and outside.
    m_pBrowser->setOpenLinks(false);
    m_pBrowser->setOpenExternalLinks(false);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { FollowLink(link); });
    connect(m_pBrowser, &QTextBrowser::historyChanged, this, [this] { UpdateCaptionAndButtons(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_pBrowser);
    resize(kInitialWidth, kInitialHeight);
    // Comes last because it uses the browser and all three actions; with no page loaded yet it
    // leaves the three buttons disabled.
    UpdateCaptionAndButtons();
}

bool QtHelpWindow::ShowPage(const QString& path, const QString& section)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // Made absolute because this address becomes the base for the page's relative links.
    QUrl page = QUrl::fromLocalFile(file.absoluteFilePath());
    if (!section.isEmpty())
        page.setFragment(section);
    Load(page);
    show();
    raise();
    activateWindow();
    return true;
}

void QtHelpWindow::FollowLink(const QUrl& link)
{
    // With A.html#x shown, a click on "#y" resolves to A.html#y; the comparison below drops both
    // fragments, so it counts as the same page.
    const QUrl target = m_pBrowser->source().resolved(link);
    if (!target.isLocalFile()) {
        GetUrlOpener().OpenUrl(target.toString().toStdString());
        return;
    }
    // A link to a place on the page shown is only a jump.
    if (target.adjusted(QUrl::RemoveFragment) == CurrentPage().adjusted(QUrl::RemoveFragment) &&
        target.hasFragment()) {
        // Scrolling adds no history entry, so Back leaves the page instead of returning to the
        // earlier place on it.
        m_pBrowser->scrollToAnchor(target.fragment());
        return;
    }
    // A link to a missing local file is ignored and the page shown stays.
    if (QFileInfo(target.toLocalFile()).isFile())
        Load(target);
}

void QtHelpWindow::GoBack() { m_pBrowser->backward(); }

void QtHelpWindow::GoForward() { m_pBrowser->forward(); }

void QtHelpWindow::GoToContents()
{
    const QUrl current = CurrentPage();
    if (current.isEmpty())
        return;
    // From Keys.html this resolves to HelpIntro.html in the same folder; without a current page
    // there is no folder to start from.
    FollowLink(current.resolved(QUrl(QString::fromLatin1(kContentsPage))));
}

QUrl QtHelpWindow::CurrentPage() const { return m_pBrowser->source(); }

bool QtHelpWindow::CanGoBack() const { return m_pBrowser->isBackwardAvailable(); }

bool QtHelpWindow::CanGoForward() const { return m_pBrowser->isForwardAvailable(); }

void QtHelpWindow::Load(const QUrl& page)
{
    m_pBrowser->setSource(page);
    UpdateCaptionAndButtons();
}

void QtHelpWindow::UpdateCaptionAndButtons()
{
    m_pBack->setEnabled(CanGoBack());
    m_pForward->setEnabled(CanGoForward());
    m_pContents->setEnabled(!CurrentPage().isEmpty());
    setWindowTitle(m_pBrowser->documentTitle());
}

}  // namespace Platform
