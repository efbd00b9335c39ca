// Legend Object Options: the font of the selected legends.
#pragma once

#include "GSource/Graphs/GLegendOptions.h"
#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

class CWinHelperLegendOptionsDlg : public CWinResultBoxOptionsDlg {
public:
    static constexpr int kTemplateID = 1090;

    explicit CWinHelperLegendOptionsDlg(QWidget* parent);

    // Replaces the kept record as a whole; accept later writes into this copy.
    void SetOptions(const GLegendOptions& options);
    // Refers to the dialog's own member, valid only while the dialog lives.
    const GLegendOptions& GetOptions() const { return m_Options; }

    void accept() override;

private:
    GLegendOptions m_Options;
};
