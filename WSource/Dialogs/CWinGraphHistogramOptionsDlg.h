// The "Histogram Graph Options" page of the histogram sheet: title and its colour, legend,
// automatic adding of new data, and the grid. It keeps the graph part of the record.
#pragma once

#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "WSource/Dialogs/CWinGraphAppearanceControls.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinSmartCheckBox;

class CWinGraphHistogramOptionsDlg : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1058;
    static constexpr int kTitleID = 1849;
    static constexpr int kLegendID = 1854;
    static constexpr int kAddNewDataID = 1855;

    CWinGraphHistogramOptionsDlg();

    void SetGraphPart(const GHistogramGraphPart& part) { m_Part = part; }
    GHistogramGraphPart GetGraphPart() const { return m_Part; }

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    GHistogramGraphPart m_Part;
    CWinSmartCheckBox* m_pLegend;
    CWinSmartCheckBox* m_pAddNewData;
    CWinGraphAppearanceControls m_Appearance;
};
