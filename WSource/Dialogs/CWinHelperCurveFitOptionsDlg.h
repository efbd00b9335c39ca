// Curve Fit Options: font, colour, displayed precision and the uncertainty line of the selected curve fits. The uncertainty box is disabled while a selected fit is manual.
#pragma once

#include "GSource/Graphs/GCurveFitOptions.h"
#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

class CWinTriStateBox;

class CWinHelperCurveFitOptionsDlg : public CWinResultBoxOptionsDlg {
public:
    static constexpr int kTemplateID = 1200;
    static constexpr int kShowUncertaintyID = 1946;

    explicit CWinHelperCurveFitOptionsDlg(QWidget* parent);

    void SetOptions(const GCurveFitOptions& options);
    const GCurveFitOptions& GetOptions() const { return m_Options; }

    void accept() override;

private:
    GCurveFitOptions m_Options;
    CWinTriStateBox* m_pShowUncertainty;
};
