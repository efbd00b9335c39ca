// One page of a CWinSmartPropertySheet. The sheet initialises a page when it is first shown
// (OnInitDialog, which also makes the sheet's Help button), and asks the page when it is left
// (OnKillActive: false keeps it) and entered (OnSetActive). Pages fill their controls
// themselves.
#pragma once

#include <QWidget>

class CWinSmartPropertySheet;

class CWinSmartPropertyPage : public QWidget {
public:
    explicit CWinSmartPropertyPage(int templateID);

    // Called once, when the page is first shown; overrides call this first.
    virtual void OnInitDialog();
    // Entered: fill the controls. Left (and at OK): true lets the page go.
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }

    bool IsInitialised() const { return m_bInitialised; }
    void SetSheet(CWinSmartPropertySheet* sheet) { m_pSheet = sheet; }
    CWinSmartPropertySheet* GetSheet() const { return m_pSheet; }
    // The sheet runs the initialisation through this, once.
    void InitialiseOnce();

private:
    CWinSmartPropertySheet* m_pSheet = nullptr;
    bool m_bInitialised = false;
};
