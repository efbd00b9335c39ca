// Examine Options: the font of the selected examine and tangent boxes.
#pragma once

#include "GSource/Graphs/GPointsTangentOptions.h"
#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

class CWinHelperExamineOptionsDlg : public CWinResultBoxOptionsDlg {
public:
    static constexpr int kTemplateID = 1195;

    explicit CWinHelperExamineOptionsDlg(QWidget* parent);

    void SetOptions(const GPointsTangentOptions& options);
    const GPointsTangentOptions& GetOptions() const { return m_Options; }

    void accept() override;

private:
    GPointsTangentOptions m_Options;
};
