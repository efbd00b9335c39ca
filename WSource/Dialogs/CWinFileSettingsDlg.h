// Settings for this file (dialog 1125): the angle unit of trigonometric calculations and the
// number of points of derivatives and smoothing, saved with the document. A count that is not
// offered shows no selection and is kept unless the user picks one.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "GSource/Document/GFileSettings.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QComboBox;
class QRadioButton;

class CWinFileSettingsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1125;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kSettingsForFile;

    explicit CWinFileSettingsDlg(QWidget* parent);

    void SetFileSettings(const GFileSettings& settings) { m_Settings = settings; }
    GFileSettings GetFileSettings() const { return m_Settings; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;
    void InitControls();

private:
    GFileSettings m_Settings;
    QRadioButton* m_pDegrees;
    QRadioButton* m_pRadians;
    QComboBox* m_pDerivativePoints;
    QComboBox* m_pSmoothingPoints;
};
