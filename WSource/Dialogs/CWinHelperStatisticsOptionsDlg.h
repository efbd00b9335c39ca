// Statistics Object Options: font, colour and displayed precision of the selected statistics boxes.
#pragma once

#include "GSource/Graphs/GStatisticsOptions.h"
#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

class CWinHelperStatisticsOptionsDlg : public CWinResultBoxOptionsDlg {
public:
    static constexpr int kTemplateID = 1197;

    explicit CWinHelperStatisticsOptionsDlg(QWidget* parent);

    void SetOptions(const GStatisticsOptions& options);
    const GStatisticsOptions& GetOptions() const { return m_Options; }

    void accept() override;

private:
    GStatisticsOptions m_Options;
};
