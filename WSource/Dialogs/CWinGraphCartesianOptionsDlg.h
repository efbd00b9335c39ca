// The "Graph Options" page of the cartesian graph sheet: the display switches, the title and
// its colour, automatic adding of new data, and the grid. It keeps the graph part of the record:
// entering fills the controls from it, leaving stores them back.
#pragma once

#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "WSource/Dialogs/CWinGraphAppearanceControls.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinSmartCheckBox;

class CWinGraphCartesianOptionsDlg : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1033;
    static constexpr int kYErrorBarsID = 1652;
    static constexpr int kXErrorBarsID = 1656;
    static constexpr int kPointProtectorsID = 1521;
    static constexpr int kConnectLinesID = 1524;
    static constexpr int kBarGraphID = 1527;
    static constexpr int kInterpolateID = 1535;
    static constexpr int kMousePositionID = 1501;
    static constexpr int kLegendID = 1604;
    static constexpr int kAddNewDataID = 1672;
    static constexpr int kTitleID = 1289;

    CWinGraphCartesianOptionsDlg();

    void SetGraphPart(const GCartesianGraphPart& part) { m_Part = part; }
    GCartesianGraphPart GetGraphPart() const { return m_Part; }

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    // A switch of the record and its box.
    struct Switch {
        bool GCartesianGraphPart::*set;
        bool GCartesianGraphPart::*value;
        CWinSmartCheckBox* box;
    };

    CWinSmartCheckBox* AddSwitch(int id, const QString& text, bool GCartesianGraphPart::*set,
                                 bool GCartesianGraphPart::*value);
    void OnBarGraphClicked(bool checked);

    GCartesianGraphPart m_Part;
    std::vector<Switch> m_Switches;
    CWinGraphAppearanceControls m_Appearance;
};
