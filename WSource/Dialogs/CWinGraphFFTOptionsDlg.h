// FFT Graph Options: every option of FFT graphs on one page: title and colour, legend and peak
// frequency, the grid, the base column and the columns transformed, and the label, scaling and
// limits of the frequency and amplitude axes. OK runs the FFT graph's check; a declined empty
// base or column list puts the focus on that list.
#pragma once

#include <vector>

#include "GSource/Graphs/GFFTGraphOptions.h"
#include "WSource/Dialogs/CWinAxisScaleControls.h"
#include "WSource/Dialogs/CWinGraphAppearanceControls.h"
#include "WSource/Dialogs/GraphOptionChecks.h"
#include "WSource/Shell/CWinSmartDialog.h"
#include "WSource/Shell/ColumnChoices.h"

class CWinDBListBox;
class CWinSmartCheckBox;
class QComboBox;
class QLineEdit;

class CWinGraphFFTOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1060;
    static constexpr int kTitleID = 1889;
    static constexpr int kLegendID = 1893;
    static constexpr int kPeakFrequencyID = 1888;
    static constexpr int kBaseColumnID = 1894;
    static constexpr int kDataColumnsID = 1895;
    static constexpr int kFrequencyLabelID = 1918;
    static constexpr int kFrequencyScalingID = 1919;
    static constexpr int kLeftID = 1920;
    static constexpr int kRightID = 1921;
    static constexpr int kAmplitudeLabelID = 1922;
    static constexpr int kAmplitudeScalingID = 1924;
    static constexpr int kBottomID = 1925;
    static constexpr int kTopID = 1926;

    CWinGraphFFTOptionsDlg(QWidget* parent, GraphOptionsCheck<GFFTGraphOptions> check);

    void SetOptions(const GFFTGraphOptions& options);
    const GFFTGraphOptions& GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    void LoadControls();
    void FillBaseColumns();
    // The name the chosen entry stands for; empty without one.
    std::string ChosenBaseColumnName() const;
    void SaveControls();
    void OnBaseColumnChanged();
    void OnPeakFrequencyClicked();

    GFFTGraphOptions m_Options;
    GraphOptionsCheck<GFFTGraphOptions> m_Check;
    CWinGraphAppearanceControls m_Appearance;
    CWinSmartCheckBox* m_pLegend;
    CWinSmartCheckBox* m_pPeakFrequency;
    QComboBox* m_pBaseColumn;
    CWinDBListBox* m_pDataColumns;
    QLineEdit* m_pFrequencyLabel;
    CWinAxisScaleControls m_FrequencyScale;
    QLineEdit* m_pAmplitudeLabel;
    CWinAxisScaleControls m_AmplitudeScale;
    // The base is a column name (with its units), found in each data set transformed; a name
    // that columns of several data sets share is offered once for each of them.
    std::vector<ColumnChoice> m_BaseColumns;
    std::vector<int> m_ShownDataColumns;
    bool m_bLoading = false;
};
