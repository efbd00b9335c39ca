// Y Axis Options: the y columns (traces), label, scaling and bottom and top limits of cartesian
// graphs, without the whole options sheet. OK runs the graph's y-axis check; limits it refuses
// send the focus back to Bottom.
#pragma once

#include <vector>

#include "GSource/Graphs/GYAxisOptions.h"
#include "WSource/Dialogs/CWinAxisScaleControls.h"
#include "WSource/Dialogs/GraphOptionChecks.h"
#include "WSource/Shell/CWinSmartDialog.h"

class CWinDBListBox;
class QLineEdit;

class CWinYOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1163;
    static constexpr int kTracesID = 1743;
    static constexpr int kLabelID = 1755;
    static constexpr int kScalingID = 1749;
    static constexpr int kBottomID = 1752;
    static constexpr int kTopID = 1746;

    CWinYOptionsDlg(QWidget* parent, GraphOptionsCheck<GYAxisOptions> check);

    void SetOptions(const GYAxisOptions& options);
    const GYAxisOptions& GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    void LoadControls();
    void SaveControls();

    GYAxisOptions m_Options;
    GraphOptionsCheck<GYAxisOptions> m_Check;
    CWinDBListBox* m_pTraces;
    QLineEdit* m_pLabel;
    CWinAxisScaleControls m_Scale;
    std::vector<int> m_ShownTraces;
    bool m_bLabelTyped = false;
};
