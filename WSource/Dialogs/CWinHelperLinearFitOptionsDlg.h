// Linear Fit Options: font, colour, displayed precision and the standard-deviation lines of the selected linear fits.
#pragma once

#include "GSource/Graphs/GCurveFitOptions.h"
#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

class CWinTriStateBox;

class CWinHelperLinearFitOptionsDlg : public CWinResultBoxOptionsDlg {
public:
    static constexpr int kTemplateID = 1198;
    static constexpr int kSlopeID = 1939;
    static constexpr int kInterceptID = 1940;

    explicit CWinHelperLinearFitOptionsDlg(QWidget* parent);

    void SetOptions(const GCurveFitOptions& options);
    const GCurveFitOptions& GetOptions() const { return m_Options; }

    void accept() override;

private:
    GCurveFitOptions m_Options;
    CWinTriStateBox* m_pSlope;
    CWinTriStateBox* m_pIntercept;
};
