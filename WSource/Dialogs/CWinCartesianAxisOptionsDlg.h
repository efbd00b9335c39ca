// The "Axes Options" page of the cartesian graph sheet: the x column, the y columns, the y label
// and the scaling and limits of both axes. It keeps the axis part of the record: entering fills
// the controls from it, leaving stores them back.
#pragma once

#include <vector>

#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "WSource/Dialogs/CWinAxisScaleControls.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinDBListBox;
class QComboBox;
class QLineEdit;

class CWinCartesianAxisOptionsDlg : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1038;
    static constexpr int kXColumnID = 1736;
    static constexpr int kXScalingID = 1731;
    static constexpr int kLeftID = 1296;
    static constexpr int kRightID = 1519;
    static constexpr int kYColumnsID = 1551;
    static constexpr int kYScalingID = 1729;
    static constexpr int kBottomID = 1292;
    static constexpr int kTopID = 1518;
    static constexpr int kLabelID = 1741;

    CWinCartesianAxisOptionsDlg();

    void SetAxesPart(const GCartesianAxesOptions& part) { m_Part = part; }
    GCartesianAxesOptions GetAxesPart() const { return m_Part; }

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void LoadControls();
    void SaveControls();
    void OnXColumnChanged();

    GCartesianAxesOptions m_Part;
    QComboBox* m_pXColumn;
    CWinAxisScaleControls m_XScale;
    CWinDBListBox* m_pYColumns;
    CWinAxisScaleControls m_YScale;
    QLineEdit* m_pLabel;
    std::vector<int> m_ShownTraces;
    bool m_bLoading = false;
};
