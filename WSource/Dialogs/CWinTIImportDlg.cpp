/*
 * Finds a calculator on a chosen port, lists its data and turns the selected rows into an import
 * selection. exec prepares the controls from m_Settings, and a search then either reads the
 * catalog or, for models that can only transmit, starts a timer that polls for data. Both routes
 * end in ShowItemList, which keeps m_ItemList matched to the visible rows so that accept can
 * translate them. Device work goes through TalkToCalculator, whose m_pTalk marks a talk in
 * progress and holds back a second talk, OK and the closing of the dialog. The calculator source
 * itself is the global g_nTISourceID, with 0 meaning none.
 */
#include "WSource/Dialogs/CWinTIImportDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cerrno>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Sources/GDeviceCancelScope.h"
#include "GSource/Sources/GSerialDevice.h"
#include "GSource/Sources/GTICalculatorSourceZ80.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTIImport.h"
#include "GSource/Sources/GTILink.h"
#include "GSource/Sources/GTILinkParams.h"
#include "GSource/Sources/GTITransmittedNames.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/PlainText.h"

namespace {

constexpr int kTransmitPollMs = 10;
// The port name of the USB link cable.
const char* const kUSBPortName = "\\\\.\\Silver0";

QString ResourceText(int id) { return QString::fromStdString(LoadResourceString(id)); }

// The busy cursor over the whole application while it lives: the program is at work, and the
// Cancel button can still be pressed.
class DialogBusyCursor {
public:
    DialogBusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~DialogBusyCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copy would restore
    // twice.
    DialogBusyCursor(const DialogBusyCursor&) = delete;
    DialogBusyCursor& operator=(const DialogBusyCursor&) = delete;
};

// These errors count as the port not being there; another one, such as EACCES, makes
// SearchFailedText report the port as unusable.
bool IsMissingPortError(int error) { return error == ENOENT || error == ENODEV || error == ENXIO; }

// The rows of one group of the data list: its heading and its items.
struct RowGroup {
    int heading;
    int count;
};

// Works out where each group sits, taking a group to be one heading row followed by its items, and
// an empty group to have no rows at all. Counts of 3, 0 and 2 give headings 0, 4 and 4: the first
// group fills rows 0 to 3, the empty one adds nothing, and the last has its heading at 4 and items
// at 5 and 6.
std::vector<RowGroup> GroupsOf(const GTIImportList& list)
{
    std::vector<RowGroup> groups;
    int next = 0;
    for (int32_t count : {list.listCount, list.cblDataCount, list.savedExperimentCount}) {
        groups.push_back({next, count});
        if (count > 0)
            next += count + 1;
    }
    return groups;
}

}  // namespace

CWinTIImportDlg::CWinTIImportDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pPort(NamedControl(new QComboBox(this), kPortComboID)),
      m_pGrayCable(NamedControl(new QRadioButton(tr("&Gray Serial Cable"), this), kGrayCableID)),
      m_pBlackCable(NamedControl(new QRadioButton(tr("&Black Link Cable"), this), kBlackCableID)),
      m_pModel(NamedControl(PlainText::Label(this), kModelID)),
      m_pStatus(NamedControl(PlainText::Label(this), kStatusID)),
      m_pScan(NamedControl(new QPushButton(this), kScanButtonID)),
      m_pSavedExperiments(NamedControl(new QCheckBox(tr("Scan for Saved Experiments "), this),
                                       kSavedExperimentsID)),
      m_pDataList(NamedControl(new QListWidget(this), kDataListID)),
      m_pOK(NamedControl(new QPushButton(tr("OK"), this), kOKID))
{
    setWindowTitle(ResourceText(GStringID::kImportFromTI));
    BuildLayout();
    m_TransmitTimer.setInterval(kTransmitPollMs);
    m_TransmitTimer.setObjectName(QString::number(kTransmitTimerID));
    connect(&m_TransmitTimer, &QTimer::timeout, this, [this] { OnTimer(); });
    connect(m_pScan, &QPushButton::clicked, this, [this] { OnScanForCalculator(); });
    connect(m_pDataList, &QListWidget::itemSelectionChanged, this,
            [this] { OnSelChangeDataList(); });
    // This signal also fires when code changes the index, which is why FillPortCombo blocks it.
    // The cable radios use clicked instead, so UpdateCableButtons can check them without
    // ForgetCalculator running.
    connect(m_pPort, &QComboBox::currentIndexChanged, this, [this] { OnSelChangePort(); });
    connect(m_pBlackCable, &QRadioButton::clicked, this, [this] { OnBlackLinkCable(); });
    connect(m_pGrayCable, &QRadioButton::clicked, this, [this] { OnGraySerialCable(); });
    connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
}

CWinTIImportDlg::~CWinTIImportDlg() = default;

void CWinTIImportDlg::BuildLayout()
{
    auto* portLabel = new QLabel(tr("&Port:"), this);
    portLabel->setBuddy(m_pPort);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(portLabel);
    portRow->addWidget(m_pPort, 1);
    auto* cableRow = new QHBoxLayout;
    cableRow->addWidget(m_pGrayCable);
    cableRow->addWidget(m_pBlackCable);

    m_pStatus->setWordWrap(true);
    m_pStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the two lines of the longest status.
    m_pStatus->setMinimumHeight(2 * fontMetrics().lineSpacing());
    auto* status = new QGroupBox(tr("Status:"), this);
    auto* statusLayout = new QGridLayout(status);
    statusLayout->addWidget(new QLabel(tr("Model:"), status), 0, 0);
    statusLayout->addWidget(m_pModel, 0, 1);
    statusLayout->addWidget(m_pStatus, 1, 0, 1, 2);
    statusLayout->setColumnStretch(1, 1);

    // An auto-default button takes over Enter while it has the focus; turning that off here and on
    // Cancel leaves Enter to OK.
    m_pScan->setAutoDefault(false);
    auto* scanRow = new QHBoxLayout;
    scanRow->addStretch();
    scanRow->addWidget(m_pScan);

    // In this mode a plain click toggles one row and keeps the others, which lets a click on a
    // heading act on its group in OnSelChangeDataList.
    m_pDataList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_pDataList->setMinimumHeight(110);
    auto* data = new QGroupBox(tr("Choose Data to &Import:"), this);
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(new QLabel(tr("(You may choose more than one item)"), data));
    dataLayout->addWidget(m_pDataList, 1);

    auto* cancel = NamedControl(new QPushButton(tr("Cancel"), this), kCancelID);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    m_pOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeHelpButton());
    buttons->addWidget(m_pOK);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addLayout(cableRow);
    layout->addWidget(status);
    layout->addLayout(scanRow);
    layout->addWidget(m_pSavedExperiments);
    layout->addWidget(data, 1);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void CWinTIImportDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

// The controls are set up at each run, so m_Settings must be filled in before exec is called.
int CWinTIImportDlg::exec()
{
    OnInitDialog();
    return CWinSmartDialog::exec();
}

void CWinTIImportDlg::OnInitDialog()
{
    // Copied first because FillPortCombo replaces portName when the port is not offered, and the
    // status text below still has to name the old one.
    const std::string rememberedPort = m_Settings.portName;
    const bool offered = FillPortCombo();
    // The calculator found last time sat on a port this computer no longer offers: no other
    // port is searched in its place, as only a port the user chose may be written to.
    if (!offered)
        m_Settings.model = 0;
    UpdateCableButtons();
    m_pSavedExperiments->setChecked(m_Settings.scanForSavedExperiments);
    UpdateModelDisplay();
    if (m_Settings.model != 0) {
        // Found in an earlier import: look again once the dialog is on the screen.
        m_Settings.model = 0;
        // The zero timer fires once the event loop of exec is running. The model was shown just
        // above and is then reset to 0, so it counts as known again only if the search finds it.
        QTimer::singleShot(0, this, [this] { OnScanForCalculator(); });
    } else {
        EnableOK(false);
        if (offered || rememberedPort.empty())
            SetStatusText(LoadResourceString(GStringID::kChoosePort));
        else
            SetStatusText(rememberedPort + LoadResourceString(GStringID::kPortMissing));
    }
}

// Returns whether the remembered port is among the items. If not, row 0 is shown and becomes the
// port name; that row exists even without serial ports, because the USB item is always added.
bool CWinTIImportDlg::FillPortCombo()
{
    // Without the blocker, filling the box would run OnSelChangePort, and through it
    // ForgetCalculator, which can reset the remembered model.
    const QSignalBlocker blocker(m_pPort);
    m_pPort->clear();
    for (const std::string& name : GetSerialPortNames())
        m_pPort->addItem(QString::fromStdString(name));
    m_pPort->addItem(USBItemText());
    int row = m_pPort->findText(QString::fromStdString(m_Settings.portName));
    // The USB link is stored under its device name but listed under a readable text, so findText
    // misses it; its item is the last one added.
    if (m_Settings.portName == kUSBPortName)
        row = m_pPort->count() - 1;
    const bool offered = row >= 0;
    if (!offered) {
        row = 0;
        m_Settings.portName = m_pPort->itemText(0).toStdString();
    }
    m_pPort->setCurrentIndex(row);
    return offered;
}

QString CWinTIImportDlg::USBItemText() const { return ResourceText(GStringID::kUSBLink); }

void CWinTIImportDlg::UpdateCableButtons()
{
    const bool usb = m_pPort->currentText() == USBItemText();
    m_pGrayCable->setEnabled(!usb);
    m_pBlackCable->setEnabled(!usb);
    // Any link type other than black checks the gray button, so a stored USB link shows gray,
    // disabled along with black.
    const bool black = m_Settings.linkType == kTIBlackLink;
    m_pGrayCable->setChecked(!black);
    m_pBlackCable->setChecked(black);
}

// Copies the controls into m_Settings, which the search and the port check use. A USB port decides
// the link type by itself, whatever cable button is checked, and its item text is replaced by the
// device name.
void CWinTIImportDlg::ReadPortAndCable()
{
    m_Settings.portName = m_pPort->currentText().toStdString();
    if (m_pPort->currentText() == USBItemText()) {
        m_Settings.linkType = kTIUSBLink;
        m_Settings.portName = kUSBPortName;
    } else if (m_pGrayCable->isChecked()) {
        m_Settings.linkType = kTIGraySerialLink;
    } else if (m_pBlackCable->isChecked()) {
        m_Settings.linkType = kTIBlackLink;
    }
}

void CWinTIImportDlg::UpdateModelDisplay()
{
    // Saved experiments can be asked for only when a known model supports them, so the box starts
    // disabled and is enabled again in that one case.
    m_pSavedExperiments->setEnabled(false);
    if (m_Settings.model != 0) {
        m_pModel->setText(QString::fromStdString(GetTIModelDisplayName(m_Settings.model)));
        m_pScan->setText(PlainText::MenuText(ResourceText(GStringID::kRefreshCatalog), u'R'));
        m_pSavedExperiments->setEnabled(IsXandelModel(m_Settings.model));
    } else {
        m_pModel->setText(ResourceText(GStringID::kUnknownModel));
        m_pScan->setText(PlainText::MenuText(ResourceText(GStringID::kScanForCalculator), u'S'));
    }
    m_pScan->update();
}

void CWinTIImportDlg::SetStatusText(const std::string& text)
{
    m_pStatus->setText(QString::fromStdString(text));
}

void CWinTIImportDlg::EnableOK(bool enable) { m_pOK->setEnabled(enable); }

void CWinTIImportDlg::ClearDataList()
{
    // Callers empty the list before they reset m_ItemList; the blocker keeps any selection signal
    // from reaching OnSelChangeDataList while the two disagree.
    const QSignalBlocker blocker(m_pDataList);
    m_pDataList->clear();
}

void CWinTIImportDlg::ShowItemList(const GTIImportList& list)
{
    m_ItemList = list;
    const QSignalBlocker blocker(m_pDataList);
    m_pDataList->clear();
    for (const std::string& name : m_ItemList.displayNames)
        m_pDataList->addItem(QString::fromStdString(name));
    SetStatusText(LoadResourceString(GStringID::kReady));
}

// Runs work as the single talk in progress. It returns false if another talk is already running,
// in which case work is not called, or if the user cancelled and the dialog has now closed; after
// false the caller should not touch the dialog's state.
bool CWinTIImportDlg::TalkToCalculator(const std::function<void()>& work)
{
    if (m_pTalk != nullptr)
        return false;
    {
        GDeviceCancelScope talk([this] { SetControlsBusy(true); });
        m_pTalk = &talk;
        work();
        // Cleared before the controls come back, so that they are not usable while accept and the
        // timer still see a talk.
        m_pTalk = nullptr;
        if (talk.GaveTurn())
            SetControlsBusy(false);
    }
    // The close that reject postponed happens here, after the scope has ended and work has
    // returned. The timer is stopped because the search may have just started it, and the base
    // reject is called since the dialog's own one is what asked for this.
    if (!m_bCloseWhenTalkEnds)
        return true;
    m_bCloseWhenTalkEnds = false;
    m_TransmitTimer.stop();
    CWinSmartDialog::reject();
    return false;
}

void CWinTIImportDlg::SetControlsBusy(bool busy)
{
    // Cancel and Help are left out, so Cancel stays usable during a talk.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pPort, m_pScan, m_pDataList, m_pGrayCable, m_pBlackCable,
                                         m_pSavedExperiments, m_pOK})
        control->setEnabled(!busy);
    if (busy)
        return;
    // Everything was just enabled without distinction, so these calls must come after the loop:
    // they disable the cables again for USB, the saved experiments box for models without them,
    // and OK when no row is selected.
    UpdateCableButtons();
    UpdateModelDisplay();
    EnableOK(!m_pDataList->selectedItems().isEmpty());
}

std::string CWinTIImportDlg::SearchFailedText() const
{
    // Checks whether the port itself is the trouble; 0 means that it is not, so the calculator is
    // reported as not found.
    const int error = TIPortOpenError(m_Settings);
    if (error == 0)
        return LoadResourceString(GStringID::kCouldNotFind);
    const std::string port = m_pPort->currentText().toStdString();
    return port + LoadResourceString(IsMissingPortError(error) ? GStringID::kPortMissing
                                                               : GStringID::kPortUnusable);
}

void CWinTIImportDlg::OnScanForCalculator()
{
    const DialogBusyCursor busyCursor;
    TalkToCalculator([this] { SearchAndListCatalog(); });
}

// Must run inside TalkToCalculator, because it reads m_pTalk after a failed search. Old polling is
// stopped and the old list dropped first, so nothing from an earlier calculator can be imported
// while the new search runs.
void CWinTIImportDlg::SearchAndListCatalog()
{
    m_TransmitTimer.stop();
    ReadPortAndCable();
    ClearDataList();
    m_ItemList = GTIImportList();
    SetStatusText(LoadResourceString(GStringID::kScanning));
    if (!FindTICalculator(m_Settings)) {
        // A cancelled search has nothing to say: the dialog is closing.
        if (!m_pTalk->IsCancelled())
            SetStatusText(SearchFailedText());
        m_Settings.model = 0;
    } else {
        UpdateModelDisplay();
        // Such a model offers no catalog to read: the user sends the data from the calculator, and
        // OnTimer collects it.
        if (IsTransmitOnlyModel(m_Settings.model)) {
            SetStatusText(LoadResourceString(GStringID::kWaitingForTransmit));
            m_TransmitTimer.start();
        } else {
            SetStatusText(LoadResourceString(GStringID::kRefreshing));
            const bool withSavedExperiments =
                m_pSavedExperiments->isChecked() && IsXandelModel(m_Settings.model);
            GTICatalogNames catalog;
            if (UpdateAndGetTICatalog(catalog, withSavedExperiments)) {
                ShowItemList(BuildTIImportItemList(catalog.lists, catalog.cblData,
                                                   catalog.savedExperiments));
            } else {
                SetStatusText(LoadResourceString(GStringID::kCatalogError));
                m_Settings.model = 0;
            }
        }
    }
    // A new list has no selected rows, and the failure paths have none to offer either.
    EnableOK(false);
}

void CWinTIImportDlg::OnTimer()
{
    // The event loop may run during a talk, so a tick can arrive while one is in progress; it is
    // dropped and a later tick tries again.
    if (m_pTalk != nullptr)
        return;
    GTITransmittedNames names;
    int32_t answer = 0;
    const bool ended = TalkToCalculator([&] {
        answer = SendMessageToID(g_nTISourceID, GSourceMsg::kTICalc_TryForXMITData, &names);
    });
    if (!ended)
        return;  // cancelled: the dialog has closed
    // An answer of 1 with names ends the polling, and -1 means that the link is lost. Any other
    // result leaves the timer running for the next try.
    if (answer == 1 && names.count > 0) {
        ShowItemList(BuildTIImportItemList(names.names, {}, {}));
        m_TransmitTimer.stop();
    } else if (answer == -1) {
        m_TransmitTimer.stop();
        // The source is deleted through its id, so the id is zeroed only after the message.
        SendMessageToID(GFixedObjectID::kSourceServer, GCoreMsg::kDeleteChildObject,
                        &g_nTISourceID);
        m_Settings.model = 0;
        g_nTISourceID = 0;
        // The link is gone: say so, rather than keep asking the user to transmit.
        SetStatusText(LoadResourceString(GStringID::kCatalogError));
        UpdateModelDisplay();
    }
}

// Treats a selected heading as a command for its group: the heading is deselected, then all its
// items are selected, or deselected if all of them already were. With three items and rows 1 and 3
// selected, clicking heading 0 selects rows 1 to 3; clicking it again clears them.
void CWinTIImportDlg::OnSelChangeDataList()
{
    {
        // The setSelected calls below would otherwise raise the same signal and enter this method
        // again.
        const QSignalBlocker blocker(m_pDataList);
        const int rows = m_pDataList->count();
        const auto selected = [&](int row) {
            return row < rows && m_pDataList->item(row)->isSelected();
        };
        for (const RowGroup& group : GroupsOf(m_ItemList)) {
            if (group.count <= 0 || !selected(group.heading))
                continue;
            m_pDataList->item(group.heading)->setSelected(false);
            bool whole = true;
            for (int row = group.heading + 1; row <= group.heading + group.count; ++row)
                whole = whole && selected(row);
            for (int row = group.heading + 1; row <= group.heading + group.count && row < rows;
                 ++row)
                m_pDataList->item(row)->setSelected(!whole);
        }
    }
    EnableOK(!m_pDataList->selectedItems().isEmpty());
}

// Called when the port or cable changes, as the source found through the old connection no longer
// applies. It deletes that source and everything learned from it; with no source there is nothing
// to undo.
void CWinTIImportDlg::ForgetCalculator()
{
    if (g_nTISourceID == 0)
        return;
    m_TransmitTimer.stop();
    SendMessageToID(GFixedObjectID::kSourceServer, GCoreMsg::kDeleteChildObject, &g_nTISourceID);
    g_nTISourceID = 0;
    ClearDataList();
    m_ItemList = GTIImportList();
    m_Settings.model = 0;
    UpdateModelDisplay();
}

void CWinTIImportDlg::OnSelChangePort()
{
    UpdateCableButtons();
    ForgetCalculator();
}

void CWinTIImportDlg::OnBlackLinkCable() { ForgetCalculator(); }

void CWinTIImportDlg::OnGraySerialCable() { ForgetCalculator(); }

void CWinTIImportDlg::accept()
{
    if (m_pTalk != nullptr)
        return;
    ReadPortAndCable();
    std::vector<int> rows;
    for (int row = 0; row < m_pDataList->count(); ++row) {
        if (m_pDataList->item(row)->isSelected())
            rows.push_back(row);
    }
    // Translates row numbers through m_ItemList, so that list must describe exactly the rows on
    // screen. The result tells whether saved experiments are among them.
    const bool savedChosen = SelectTIImportRows(m_ItemList, rows, m_Settings.selection);
    m_Settings.selection.sourceID = g_nTISourceID;
    m_Settings.scanForSavedExperiments = m_pSavedExperiments->isChecked();
    const auto listsChosen = static_cast<int32_t>(m_Settings.selection.lists.size());
    // Asks only when saved experiments are chosen and some lists are not: with 6 lists listed,
    // choosing 4 asks and choosing all 6 does not. Answering No, the default, returns to the open
    // dialog.
    if (savedChosen && listsChosen < m_ItemList.listCount &&
        !MessageBoxYesNo(GStringID::kSavedExperimentsQuestion, GMessageBoxDefault::kNoOrCancel))
        return;
    CWinSmartDialog::accept();
}

void CWinTIImportDlg::reject()
{
    // Work is still running further up the stack and uses this dialog, so closing has to wait: the
    // talk is told to cancel, and TalkToCalculator closes the dialog when work returns.
    if (m_pTalk != nullptr) {
        m_pTalk->Cancel();
        m_bCloseWhenTalkEnds = true;
        return;
    }
    m_TransmitTimer.stop();
    CWinSmartDialog::reject();
}
