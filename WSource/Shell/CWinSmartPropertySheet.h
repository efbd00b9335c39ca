// The base of every multi-page option dialog: the pages on tabs, with OK, Cancel and one Help
// button (2358) in the button row; no Apply. Leaving a tab asks its page (OnKillActive) and
// entering one tells the new page (OnSetActive); OK asks the current page first. While a sheet
// exists the application routes no keys.
#pragma once

#include <QDialog>

#include <string>

class CWinSmartPropertyPage;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

class CWinSmartPropertySheet : public QDialog {
public:
    explicit CWinSmartPropertySheet(const std::string& caption);
    ~CWinSmartPropertySheet() override;

    // Adds a page (owned by the sheet from now on) on a tab with that title.
    void AddPage(CWinSmartPropertyPage* page, const QString& title);
    CWinSmartPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    void SetActivePage(int index);
    QTabWidget* GetTabs() const { return m_pTabs; }

    // Makes the Help button, once per sheet (the first page to initialise asks).
    void AddHelpButton();
    QPushButton* GetHelpButton() const { return m_pHelpButton; }

    // Opens the sheet's help topic; a sheet may choose it by its active page.
    virtual void OpenHelpTopic() = 0;

    // Enters the current page (initialising it when it is new); exec does this first.
    void EnterCurrentPage() { OnTabChanged(GetActiveIndex()); }

    void accept() override;
    int exec() override;

private:
    void OnTabChanged(int index);

    QTabWidget* m_pTabs;
    QDialogButtonBox* m_pButtons;
    QPushButton* m_pHelpButton = nullptr;
    int m_nActive = -1;
    bool m_bRevertingTab = false;
};
