// Import From TI Calculator (dialog 1176): the user picks port and cable, finds the calculator,
// sees what it holds and selects the items to import. Unlike the option dialogs it talks to the
// calculator while open, through the import's search and catalog functions; a calculator that
// can only send is polled every 10 ms until its items arrive. Controls are named by their ids.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include <QTimer>

#include <functional>
#include <string>
#include <utility>

#include "GSource/Sources/GTIImportList.h"
#include "GSource/Sources/GTIImportSettings.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

class GDeviceCancelScope;

class CWinTIImportDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1176;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kCalculatorImport;
    static constexpr int kPortComboID = 1778;
    static constexpr int kGrayCableID = 1776;
    static constexpr int kBlackCableID = 1777;
    static constexpr int kModelID = 1780;
    static constexpr int kStatusID = 1781;
    static constexpr int kScanButtonID = 1484;
    static constexpr int kSavedExperimentsID = 1908;
    static constexpr int kDataListID = 1779;
    static constexpr int kOKID = 1;
    static constexpr int kCancelID = 2;
    static constexpr int kTransmitTimerID = 1280;

    explicit CWinTIImportDlg(QWidget* parent);
    ~CWinTIImportDlg() override;

    void SetSettings(GTIImportSettings settings) { m_Settings = std::move(settings); }
    GTIImportSettings GetSettings() const { return m_Settings; }
    const GTIImportList& GetItemList() const { return m_ItemList; }

    void OpenHelpTopic() override;
    // Fills the controls from the settings; a calculator found in an earlier import is
    // searched for again as soon as the dialog shows, on its own port only: a port that is no
    // longer offered is named in the status instead.
    void OnInitDialog();
    // Initialises and runs the dialog.
    int exec() override;

    // Shows the rows of the list (the search and the poll show what they found).
    void ShowItemList(const GTIImportList& list);

    void OnScanForCalculator();
    void OnSelChangeDataList();
    void OnSelChangePort();
    void OnBlackLinkCable();
    void OnGraySerialCable();
    // One poll of a calculator that can only send.
    void OnTimer();
    bool IsTransmitTimerActive() const { return m_TransmitTimer.isActive(); }
    // OK: the selected rows become the selection; asks first when saved experiments would
    // overwrite lists not imported.
    void accept() override;
    // Cancel (also Escape and closing the window). While the calculator is being talked to,
    // the talk is cancelled first and the dialog closes as soon as it has ended.
    void reject() override;

private:
    void BuildLayout();
    // Fills the port list and selects the settings' port; when the list does not offer it, the
    // first port is selected and becomes the settings' port, and the answer is false.
    bool FillPortCombo();
    void UpdateCableButtons();
    void ReadPortAndCable();
    void UpdateModelDisplay();
    void SetStatusText(const std::string& text);
    // Runs the work that talks to the calculator. The windows keep repainting while it waits on
    // the link; once a wait has given the window system a turn, every control but Cancel is
    // disabled until the work ends. False when the user cancelled it: the dialog has closed.
    bool TalkToCalculator(const std::function<void()>& work);
    void SetControlsBusy(bool busy);
    void SearchAndListCatalog();
    // The status after a failed search: a port that is not there, or that cannot be opened,
    // is named; otherwise the calculator did not answer.
    std::string SearchFailedText() const;
    // After a change of port or cable the found calculator is no longer the one meant.
    void ForgetCalculator();
    void ClearDataList();
    void EnableOK(bool enable);
    QString USBItemText() const;

    GTIImportSettings m_Settings;
    GTIImportList m_ItemList;
    QComboBox* m_pPort;
    QRadioButton* m_pGrayCable;
    QRadioButton* m_pBlackCable;
    QLabel* m_pModel;
    QLabel* m_pStatus;
    QPushButton* m_pScan;
    QCheckBox* m_pSavedExperiments;
    QListWidget* m_pDataList;
    QPushButton* m_pOK;
    QTimer m_TransmitTimer;
    GDeviceCancelScope* m_pTalk = nullptr;
    bool m_bCloseWhenTalkEnds = false;
};
