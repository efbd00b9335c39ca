// "Graph Options" of cartesian graphs: the graph page and the axes page on one record. OK
// collects both pages and runs the graph's check; a refusal keeps the sheet open, on the axes
// page's limit when the limits were refused. The sheet reopens on the page of the last accepted
// OK.
#pragma once

#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "WSource/Dialogs/GraphOptionChecks.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"

class CWinCartesianAxisOptionsDlg;
class CWinGraphCartesianOptionsDlg;

class CWinGraphCartesianOptionsMultiDlg : public CWinSmartPropertySheet {
public:
    CWinGraphCartesianOptionsMultiDlg(const std::string& caption,
                                      GraphOptionsCheck<GCartesianGraphOptions> check);

    void SetOptions(GCartesianGraphOptions options);
    GCartesianGraphOptions GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

    static int s_nLastPage;

private:
    bool CollectPages();
    void FocusRefusedLimit(int controlID);

    GCartesianGraphOptions m_Options;
    GraphOptionsCheck<GCartesianGraphOptions> m_Check;
    CWinGraphCartesianOptionsDlg* m_pGraphPage;
    CWinCartesianAxisOptionsDlg* m_pAxesPage;
};
