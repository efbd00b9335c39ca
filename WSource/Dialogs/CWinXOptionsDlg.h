// X Axis Options: the x column, scaling and left and right limits of cartesian graphs, without
// the whole options sheet. OK runs the graph's x-axis check; limits it refuses send the focus
// back to Left.
#pragma once

#include "GSource/Graphs/GXAxisOptions.h"
#include "WSource/Dialogs/CWinAxisScaleControls.h"
#include "WSource/Dialogs/GraphOptionChecks.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QComboBox;

class CWinXOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1164;
    static constexpr int kColumnID = 1765;
    static constexpr int kScalingID = 1763;
    static constexpr int kLeftID = 1758;
    static constexpr int kRightID = 1761;

    CWinXOptionsDlg(QWidget* parent, GraphOptionsCheck<GXAxisOptions> check);

    void SetOptions(const GXAxisOptions& options);
    const GXAxisOptions& GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    void LoadControls();
    void SaveControls();

    GXAxisOptions m_Options;
    GraphOptionsCheck<GXAxisOptions> m_Check;
    QComboBox* m_pColumn;
    CWinAxisScaleControls m_Scale;
};
