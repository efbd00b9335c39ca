// The step of one coefficient row of the curve fit dialog: a fixed step, or the spin buttons'
// automatic step. The edit is enabled only while the automatic step is off, but OK reads both.
// A step text that starts with no number keeps the step as it was.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QCheckBox;
class QLineEdit;

class CWinDeltaDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1179;
    // The curve fit's page, at its section about this dialog.
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kCurveFitDelta;
    static constexpr const char* kHelpSection = "delta";
    static constexpr int kDeltaID = 1818;
    static constexpr int kAutomaticID = 1819;

    explicit CWinDeltaDlg(QWidget* parent);

    // Shows the members; the runner calls it before the dialog is shown.
    void InitControls();
    int exec() override;
    void OpenHelpTopic() override;
    void accept() override;

    bool m_bAutomatic = true;
    double m_dDelta = 0.1;

private:
    void OnAutomaticDelta();

    QLineEdit* m_pDelta;
    QCheckBox* m_pAutomatic;
};
