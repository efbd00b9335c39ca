// Integral Options: font, colour and displayed precision of the selected integral boxes.
#pragma once

#include "GSource/Graphs/GIntegralOptions.h"
#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

class CWinHelperIntegralOptionsDlg : public CWinResultBoxOptionsDlg {
public:
    static constexpr int kTemplateID = 1202;

    explicit CWinHelperIntegralOptionsDlg(QWidget* parent);

    void SetOptions(const GIntegralOptions& options);
    const GIntegralOptions& GetOptions() const { return m_Options; }

    void accept() override;

private:
    GIntegralOptions m_Options;
};
