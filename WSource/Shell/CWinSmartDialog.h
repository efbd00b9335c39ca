// The base of every modal dialog of the program. While one exists the application routes no
// keys (CWinTavik::SetDialogActive), and each has one Help button (2358) in its button row
// that opens the dialog's help topic. Controls are named by their numeric ids.
#pragma once

#include <QDialog>

class QPushButton;

class CWinSmartDialog : public QDialog {
public:
    static constexpr int kHelpButtonID = 2358;

    CWinSmartDialog(int templateID, QWidget* parent);
    ~CWinSmartDialog() override;

    // Opens the dialog's help topic (ShowHelp with its topic number).
    virtual void OpenHelpTopic() = 0;

protected:
    // The dialog's Help button, for its button row; clicking it opens the topic and leaves the
    // dialog open.
    QPushButton* MakeHelpButton();
};
