// Preferences (dialog 1088): the application preferences kept in the preference store. The
// start-up file group is enabled by its "Startup file:" box; the folder and file Browse buttons
// fill the path fields. A precision or undo level the lists do not offer is kept unless the
// user picks one. Preferences the dialog does not show pass through unchanged.
#pragma once

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GHelpTopic.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CWinApplicationPreferencesDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1088;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kUserPreferences;

    explicit CWinApplicationPreferencesDlg(QWidget* parent);

    void SetPreferences(const GApplicationPreferences& preferences) { m_Preferences = preferences; }
    GApplicationPreferences GetPreferences() const { return m_Preferences; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;

    void InitControls();
    // Copies every control into the record.
    void ReadControls();
    // The path, Browse and the two start-up boxes are enabled exactly when "Startup file:" is.
    void UpdateStartupControls();
    void OnStartupFile();
    void OnBrowseStartupFile();
    void OnBrowseDefaultFolder();

private:
    QWidget* MakeStartupGroup();
    QWidget* MakeFolderGroup();
    QWidget* MakeCurveFitGroup();
    QWidget* MakePresentationGroup();
    QWidget* MakeMoveSelectionGroup();
    QWidget* MakeOtherGroup();

    GApplicationPreferences m_Preferences;
    QCheckBox* m_pStartupFile;
    QLineEdit* m_pStartupPath;
    QPushButton* m_pBrowseStartup;
    QCheckBox* m_pStartupReadOnly;
    QCheckBox* m_pStartupForFileNew;
    QLineEdit* m_pDefaultFolder;
    QCheckBox* m_pAutomaticCurveFit;
    QComboBox* m_pFitPrecision;
    QRadioButton* m_pDecimalPlaces;
    QRadioButton* m_pSignificantFigures;
    QCheckBox* m_pLargeText;
    QCheckBox* m_pThickLines;
    QRadioButton* m_pMoveDown;
    QRadioButton* m_pMoveRight;
    QCheckBox* m_pShowTips;
    QCheckBox* m_pNewDataSetsXY;
    QComboBox* m_pUndoLevels;
};
