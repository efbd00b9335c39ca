// The Options dialog of one or more columns: markers, colour, displayed precision and error
// bars. The caller sets the options, runs the dialog and reads them back after OK.
#pragma once

#include "GSource/Data/GColumnOptions.h"
#include "WSource/Shell/CWinSmartDialog.h"

class CWinColumnOptionsControls;

class CWinColumnOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1204;

    explicit CWinColumnOptionsDlg(QWidget* parent);

    // Sets the options and shows them.
    void SetOptions(const GColumnOptions& options);
    const GColumnOptions& GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    GColumnOptions m_Options;
    CWinColumnOptionsControls* m_pControls;
};
