// "Histogram Graph Options": the graph page and the bin and counts page on one record. OK
// remembers the page it was pressed on, collects both pages and runs the histogram's check; a
// refused bin size or start, or a declined empty column list, sends the user to the bin and
// counts page.
#pragma once

#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "WSource/Dialogs/GraphOptionChecks.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"

class CWinGraphHistogramOptionsDlg;
class CWinHistogramAxisOptionsDlg;

class CWinGraphHistogramOptionsMultiDlg : public CWinSmartPropertySheet {
public:
    CWinGraphHistogramOptionsMultiDlg(const std::string& caption,
                                      GraphOptionsCheck<GHistogramGraphOptions> check);

    void SetOptions(GHistogramGraphOptions options);
    GHistogramGraphOptions GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

    static int s_nLastPage;

private:
    bool CollectPages();

    GHistogramGraphOptions m_Options;
    GraphOptionsCheck<GHistogramGraphOptions> m_Check;
    CWinGraphHistogramOptionsDlg* m_pGraphPage;
    CWinHistogramAxisOptionsDlg* m_pAxisPage;
};
