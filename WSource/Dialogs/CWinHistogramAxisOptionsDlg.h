// The "Bin and Counts Options" page of the histogram sheet: bin size and start, the bin axis's
// scaling, limits and label, and the counted columns, stacking, the counts axis's scaling,
// whole-number limits and label. It keeps the axis part of the record.
#pragma once

#include <vector>

#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "WSource/Dialogs/CWinAxisScaleControls.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinDBListBox;
class CWinSmartCheckBox;
class QLineEdit;

class CWinHistogramAxisOptionsDlg : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1192;
    static constexpr int kBinSizeID = 1863;
    static constexpr int kBinStartID = 1877;
    static constexpr int kBinScalingID = 1866;
    static constexpr int kLeftID = 1865;
    static constexpr int kRightID = 1862;
    static constexpr int kBinLabelID = 1864;
    static constexpr int kStackID = 1872;
    static constexpr int kColumnsID = 1871;
    static constexpr int kCountsScalingID = 1870;
    static constexpr int kBottomID = 1868;
    static constexpr int kTopID = 1869;
    static constexpr int kCountsLabelID = 1867;

    // The bin axis and the counts axis of the record.
    struct AxesPart {
        GHistogramBinAxisPart bin;
        GHistogramCountsAxisPart counts;
    };

    CWinHistogramAxisOptionsDlg();

    void SetAxesPart(const AxesPart& part) { m_Part = part; }
    AxesPart GetAxesPart() const { return m_Part; }

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void LoadControls();
    void SaveControls();
    bool CheckCountLimits();

    AxesPart m_Part;
    QLineEdit* m_pBinSize;
    QLineEdit* m_pBinStart;
    CWinAxisScaleControls m_BinScale;
    QLineEdit* m_pBinLabel;
    CWinSmartCheckBox* m_pStack;
    CWinDBListBox* m_pColumns;
    CWinAxisScaleControls m_CountsScale;
    QLineEdit* m_pCountsLabel;
    std::vector<int> m_ShownColumns;
};
