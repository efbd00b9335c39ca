// "Warning: Low memory" (dialog 1035): recording undo information ran out of memory; the user
// cancels the action (the preselected choice) or proceeds without undo. The choice follows the
// radio buttons however the dialog closes, Escape included; there is no close box.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include <QDialog>

#include <cstdint>

class QRadioButton;

class CWinRecordUndoFailedDlg : public QDialog {
public:
    static constexpr int kTemplateID = 1035;
    // The preferences' page, where the undo levels are set, at its section about this dialog.
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kUserPreferences;
    static constexpr const char* kHelpSection = "lowmemory";

    explicit CWinRecordUndoFailedDlg(QWidget* parent);

    // GRecordUndoFailedChoice: cancel the action (2) or proceed without undo (3).
    int32_t GetChoice() const { return m_nChoice; }

    int exec() override;
    void accept() override;
    void reject() override;
    void InitControls();

private:
    void ReadChoice();

    int32_t m_nChoice;
    QRadioButton* m_pCancelAction;
    QRadioButton* m_pProceed;
};
