// Curve Fit: fits one column of a cartesian graph to one of seventeen general equations or a
// user-defined function of x, automatically or with coefficients the user sets and steps. The
// dialog fits nothing itself: it makes a curve-fit box among the temporary objects, attached to
// a preview copy of the graph, whose model lives in the hidden data set of fit models, and
// drives it. On OK the box leaves the temporary objects and goes to the caller in the record;
// a run that ends otherwise deletes the model it made.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include <array>
#include <string>
#include <vector>

#include "GSource/Graphs/GCurveFitDialogData.h"
#include "WSource/Shell/CWinSmartDialog.h"

class CWinDeltaButton;
class CWinDelayedPopupButton;
class CWinImageButton;
class CWinSmartGraphButton;
class CWinSpinButton;
class GFunctionModel;
class GUIGraphCartesian;
class GUIHelperDataCurveFit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CWinCurveFitDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1005;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kCurveFit;
    static constexpr int kPreviewID = 1482;
    static constexpr int kAutoscaleID = 1902;
    static constexpr int kZoomInID = 1903;
    static constexpr int kZoomOutID = 1904;
    static constexpr int kEquationTextID = 1394;
    static constexpr int kEquationListID = 1822;
    static constexpr int kOptionLabelID = 1738;
    static constexpr int kDegreeID = 1909;
    static constexpr int kPowerID = 1309;
    static constexpr int kDefineID = 1846;
    static constexpr int kDeleteID = 1848;
    static constexpr int kManualID = 1820;
    static constexpr int kAutomaticID = 1821;
    static constexpr int kTryFitID = 1328;
    static constexpr int kCreateColumnID = 1340;
    static constexpr int kDataSetID = 1815;
    static constexpr int kErrorLabelID = 1923;
    static constexpr int kErrorValueID = 1319;
    static constexpr int kOKID = 1;
    static constexpr int kCancelID = 2;
    static constexpr int kRowCount = 6;
    static constexpr std::array<int, kRowCount> kNameIDs = {1837, 1838, 1839, 1840, 1841, 1842};
    static constexpr std::array<int, kRowCount> kValueIDs = {1343, 1345, 1348, 1350, 1353, 1355};
    static constexpr std::array<int, kRowCount> kUpIDs = {1784, 1788, 1792, 1796, 1800, 1804};
    static constexpr std::array<int, kRowCount> kDownIDs = {1786, 1790, 1794, 1798, 1802, 1806};
    static constexpr std::array<int, kRowCount> kDeltaIDs = {1764, 1745, 1748, 1751, 1754, 1757};
    // The general equations; user functions follow them in the list.
    static constexpr int kGeneralCount = 17;
    static constexpr int kUserFunctionType = 1000;

    explicit CWinCurveFitDlg(QWidget* parent);
    ~CWinCurveFitDlg() override;

    // The caller's record before the run, and the dialog's after OK.
    void SetData(const GCurveFitDialogData& data) { m_Data = data; }
    const GCurveFitDialogData& GetData() const { return m_Data; }

    // Fills the controls and makes the box; exec runs it first when it has not run.
    void OnInitDialog();
    int exec() override;
    void OpenHelpTopic() override;
    void accept() override;

    // The list entry of a general equation: equation, six blanks, the name in parentheses.
    static std::string GeneralEntryText(int index);
    // What the next run starts with; OK sets them.
    static int GetLastModelIndex() { return s_nLastModelIndex; }
    static int GetLastDegree() { return s_nLastDegree; }
    static double GetLastPower() { return s_dLastPower; }
    // A new process's memories: Proportional, degree 3, power 2.
    static void ResetMemories();

    GUIHelperDataCurveFit* GetBox() const { return m_Data.m_pBox; }
    GUIGraphCartesian* GetPreviewGraph() const;

private:
    struct CoefficientRow {
        QLabel* m_pName = nullptr;
        QLineEdit* m_pValue = nullptr;
        CWinSpinButton* m_pUp = nullptr;
        CWinSpinButton* m_pDown = nullptr;
        CWinDeltaButton* m_pDelta = nullptr;
    };

    // ---- Building the controls ----
    QWidget* BuildPreview();
    QGridLayout* BuildCoefficientRows();
    void AddCoefficientRow(QGridLayout* grid, int row);
    void ConnectHandlers();

    // ---- Handlers ----
    void OnSelChangeEquation();
    void OnDblClkEquation();
    void OnDefineFunction();
    void OnDeleteFunction();
    void OnTryFit();
    void OnCreateColumn();
    void OnSelChangeDataSet();
    void OnChangeModelOption();
    void OnChangeCoefficient();
    void OnManual();
    void OnAutomatic();
    void OnAutoscale(int mode);
    void OnZoomIn();
    void OnZoomOut();

    // ---- Steps ----
    void MakeBox();
    void UpdateStateFromControls();
    void RefreshControls(bool writeCoefficients);
    void ShowCoefficientRows(int count);
    void RefreshFromFit();
    void ShowFitError();
    void UpdateFitMethodView();
    static int32_t CreateFunctionModel(int index, int degree, double power);
    // Names, coefficient rows and equation text from the box's model, after a new type.
    void TakeModelLayout(const GFunctionModel& model);
    void SetRangeAndTrace();
    void RemovePreviewTrace();
    void RepaintPreview();
    int FitMethod() const;
    bool IsModelAutomaticLinear() const;
    void SetErrorLabel();
    // The data-set choice: the offered names, the extra name (when given) selected, then "Add
    // New Dataset...".
    void FillDataSets(const std::string& extraName);
    // Asks for a new data set name while "Add New Dataset..." is chosen; false when cancelled.
    bool ChooseNewDataSet();
    bool IsAddNewDataSetChosen() const;
    void SelectEquation(int index);
    void DeleteUnusedModel();

    GCurveFitDialogData m_Data;
    // The data set names as the caller offered them (the record's list becomes the choice).
    std::vector<std::string> m_OfferedNames;
    bool m_bInitialized = false;
    bool m_bHandedOver = false;

    // Fit state.
    std::array<std::string, kRowCount> m_CoefficientTexts;
    std::vector<std::string> m_CoefficientNames;
    int m_nModelType = 0;
    int m_nDegree = 3;
    double m_dPower = 2.0;
    double m_dErrorValue = 0.0;
    std::string m_EquationText;
    // False while the dialog writes its own controls: only the user's edits switch to manual.
    bool m_bReady = false;

    // Controls.
    CWinSmartGraphButton* m_pPreview;
    CWinDelayedPopupButton* m_pAutoscale = nullptr;
    CWinImageButton* m_pZoomIn = nullptr;
    CWinImageButton* m_pZoomOut = nullptr;
    QLabel* m_pEquationText;
    QListWidget* m_pEquations;
    QLabel* m_pOptionLabel;
    QComboBox* m_pDegree;
    QLineEdit* m_pPower;
    QPushButton* m_pDefine;
    QPushButton* m_pDelete;
    QRadioButton* m_pManual;
    QRadioButton* m_pAutomatic;
    QPushButton* m_pTryFit;
    QCheckBox* m_pCreateColumn;
    QComboBox* m_pDataSet;
    QLabel* m_pErrorLabel;
    QLabel* m_pErrorValue;
    QPushButton* m_pOK = nullptr;
    std::array<CoefficientRow, kRowCount> m_Rows;

    static int s_nLastModelIndex;
    static int s_nLastDegree;
    static double s_dLastPower;
};
