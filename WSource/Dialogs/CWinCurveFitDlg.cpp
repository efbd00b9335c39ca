// Curve Fit: the controls, the start of a run (the box, its model and the first equation) and
// its end (OK hands the box over; any other end deletes the model the run made).
#include "WSource/Dialogs/CWinCurveFitDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/CWinDeltaButton.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CWinDelayedPopupButton.h"
#include "WSource/Shell/CWinImageButton.h"
#include "WSource/Shell/CWinSmartGraphButton.h"
#include "WSource/Shell/CWinSpinButton.h"
#include "WSource/Shell/PlainText.h"

namespace {

constexpr int kPreviewWidth = 300;
constexpr int kPreviewHeight = 220;

// Finds the data set of fit models by its resource name. The result is null without an application
// brain or data world, or when no set has that name, so callers test it.
GDataSet* FitModelSet()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    return world != nullptr
               ? world->FindDataSetByName(LoadResourceString(GStringID::kCurveFitFunctionsSetName))
               : nullptr;
}

}  // namespace

// Shared by all instances of the dialog: accept writes them, and the next OnInitDialog and MakeBox
// start from them.
int CWinCurveFitDlg::s_nLastModelIndex = 0;
int CWinCurveFitDlg::s_nLastDegree = 3;
double CWinCurveFitDlg::s_dLastPower = 2.0;

CWinCurveFitDlg::CWinCurveFitDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pPreview(NamedControl(new CWinSmartGraphButton(this), kPreviewID)),
      m_pEquationText(NamedControl(PlainText::Label(tr("Ax"), this), kEquationTextID)),
      m_pEquations(NamedControl(new QListWidget(this), kEquationListID)),
      m_pOptionLabel(NamedControl(PlainText::Label(this), kOptionLabelID)),
      m_pDegree(NamedControl(new QComboBox(this), kDegreeID)),
      m_pPower(NamedControl(new QLineEdit(this), kPowerID)),
      m_pDefine(NamedControl(new QPushButton(tr("Define Function"), this), kDefineID)),
      m_pDelete(NamedControl(new QPushButton(tr("Delete Function"), this), kDeleteID)),
      m_pManual(NamedControl(new QRadioButton(tr("&Manual"), this), kManualID)),
      m_pAutomatic(NamedControl(new QRadioButton(tr("&Automatic"), this), kAutomaticID)),
      m_pTryFit(NamedControl(new QPushButton(tr("&Try Fit"), this), kTryFitID)),
      m_pCreateColumn(
          NamedControl(new QCheckBox(tr("&Create Column in Data Set:"), this), kCreateColumnID)),
      m_pDataSet(NamedControl(new QComboBox(this), kDataSetID)),
      m_pErrorLabel(NamedControl(PlainText::Label(tr("Error (RMSE):"), this), kErrorLabelID)),
      m_pErrorValue(NamedControl(PlainText::Label(tr("0.0"), this), kErrorValueID))
{
    setWindowTitle(tr("Curve Fit"));
    auto* fitMethod = new QButtonGroup(this);
    fitMethod->addButton(m_pManual);
    fitMethod->addButton(m_pAutomatic);
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter on a focused one
    // would press it. Turned off, Enter does not define or delete a function or try a fit.
    for (QPushButton* button : {m_pDefine, m_pDelete, m_pTryFit})
        button->setAutoDefault(false);
    m_pEquations->setMinimumWidth(330);
    m_pEquationText->setTextInteractionFlags(Qt::NoTextInteraction);
    m_pPower->setMaximumWidth(80);
    // An explicit hide keeps these four hidden when the dialog itself is shown; they appear only
    // once something shows them by name. The casts give the list one element type.
    for (QWidget* hidden : {static_cast<QWidget*>(m_pOptionLabel), static_cast<QWidget*>(m_pDegree),
                            static_cast<QWidget*>(m_pPower), static_cast<QWidget*>(m_pDataSet)})
        hidden->hide();

    auto* equationColumn = new QVBoxLayout;
    equationColumn->addWidget(m_pEquationText);
    equationColumn->addWidget(m_pEquations, 1);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(m_pOptionLabel);
    optionRow->addWidget(m_pDegree);
    optionRow->addWidget(m_pPower);
    optionRow->addStretch();
    optionRow->addWidget(m_pDefine);
    optionRow->addWidget(m_pDelete);
    equationColumn->addLayout(optionRow);

    auto* top = new QHBoxLayout;
    top->addWidget(BuildPreview());
    top->addLayout(equationColumn, 1);

    auto* methodColumn = new QVBoxLayout;
    methodColumn->addWidget(m_pManual);
    methodColumn->addWidget(m_pAutomatic);
    methodColumn->addWidget(m_pTryFit, 0, Qt::AlignLeft);
    methodColumn->addStretch();
    methodColumn->addWidget(m_pCreateColumn);
    methodColumn->addWidget(m_pDataSet);

    auto* middle = new QHBoxLayout;
    middle->addLayout(BuildCoefficientRows());
    middle->addSpacing(24);
    middle->addLayout(methodColumn, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));
    // Can only be found after the button row has been made. The search goes by object name, which
    // is the id written as text, here "1".
    m_pOK = findChild<QPushButton*>(QString::number(kOKID));
    // Comes last because it connects the preview buttons and coefficient edits, whose pointers are
    // null until the builders above have run.
    ConnectHandlers();
}

// Covers each way a run can end without OK. The child widgets still exist here, since the base
// destructor deletes them later, so the preview can still be reached.
CWinCurveFitDlg::~CWinCurveFitDlg() { DeleteUnusedModel(); }

QWidget* CWinCurveFitDlg::BuildPreview()
{
    auto* panel = new QWidget(this);
    m_pPreview->setParent(panel);
    m_pPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_pAutoscale = NamedControl(new CWinDelayedPopupButton(panel), kAutoscaleID);
    m_pAutoscale->SetImages(1237, 1236, 1251);
    m_pZoomIn = NamedControl(new CWinImageButton(panel), kZoomInID);
    m_pZoomIn->SetImages(1256, 1255, 1254);
    m_pZoomOut = NamedControl(new CWinImageButton(panel), kZoomOutID);
    m_pZoomOut->SetImages(1235, 1258, 1257);
    for (CWinImageButton* button :
         {static_cast<CWinImageButton*>(m_pAutoscale), m_pZoomIn, m_pZoomOut})
        button->SetFlat(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pAutoscale);
    buttons->addWidget(m_pZoomIn);
    buttons->addWidget(m_pZoomOut);
    buttons->addStretch();
    buttons->addWidget(m_pErrorLabel);
    buttons->addWidget(m_pErrorValue);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pPreview);
    column->addLayout(buttons);
    column->addStretch();
    return panel;
}

QGridLayout* CWinCurveFitDlg::BuildCoefficientRows()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    for (int row = 0; row < kRowCount; ++row)
        AddCoefficientRow(grid, row);
    grid->setColumnMinimumWidth(0, 110);
    return grid;
}

// Takes the ids at the same index of the five id arrays. Row 2, for example, gets name 1839, value
// 1348, up 1792, down 1794 and delta 1748, and both its spin buttons have 1348 as their buddy.
void CWinCurveFitDlg::AddCoefficientRow(QGridLayout* grid, int row)
{
    CoefficientRow& r = m_Rows[row];
    // The spin buttons find their edit among the dialog's children by its id.
    r.m_pName = NamedControl(PlainText::Label(this), kNameIDs[row]);
    r.m_pValue = NamedControl(new QLineEdit(this), kValueIDs[row]);
    r.m_pValue->setMaximumWidth(110);
    r.m_pUp = NamedControl(new CWinSpinButton(this), kUpIDs[row]);
    r.m_pUp->SetBuddyID(kValueIDs[row]);
    r.m_pDown = NamedControl(new CWinSpinButton(this), kDownIDs[row]);
    r.m_pDown->SetBuddyID(kValueIDs[row]);
    r.m_pDown->SetUp(false);
    r.m_pDelta = NamedControl(new CWinDeltaButton(this), kDeltaIDs[row]);
    r.m_pDelta->SetSpinButtons(r.m_pUp, r.m_pDown);
    r.m_pName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* spins = new QVBoxLayout;
    spins->setSpacing(0);
    spins->addWidget(r.m_pUp);
    spins->addWidget(r.m_pDown);
    grid->addWidget(r.m_pName, row, 0);
    grid->addWidget(r.m_pValue, row, 1);
    grid->addLayout(spins, row, 2);
    grid->addWidget(r.m_pDelta, row, 3);
}

void CWinCurveFitDlg::ConnectHandlers()
{
    connect(m_pEquations, &QListWidget::currentRowChanged, this, [this] { OnSelChangeEquation(); });
    connect(m_pEquations, &QListWidget::itemDoubleClicked, this, [this] { OnDblClkEquation(); });
    connect(m_pDefine, &QPushButton::clicked, this, [this] { OnDefineFunction(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteFunction(); });
    connect(m_pTryFit, &QPushButton::clicked, this, [this] { OnTryFit(); });
    connect(m_pCreateColumn, &QCheckBox::toggled, this, [this] { OnCreateColumn(); });
    connect(m_pDataSet, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeDataSet(); });
    connect(m_pDegree, &QComboBox::currentIndexChanged, this, [this] { OnChangeModelOption(); });
    // textChanged also fires when the program sets the text, unlike textEdited. Code that writes
    // the power or a coefficient must therefore block the signal or rely on m_bReady.
    connect(m_pPower, &QLineEdit::textChanged, this, [this] { OnChangeModelOption(); });
    for (CoefficientRow& row : m_Rows)
        connect(row.m_pValue, &QLineEdit::textChanged, this, [this] { OnChangeCoefficient(); });
    // clicked, unlike toggled, is not emitted by setChecked, so choosing the method in
    // OnInitDialog does not run these handlers.
    connect(m_pManual, &QRadioButton::clicked, this, [this] { OnManual(); });
    connect(m_pAutomatic, &QRadioButton::clicked, this, [this] { OnAutomatic(); });
    connect(m_pZoomIn, &QAbstractButton::clicked, this, [this] { OnZoomIn(); });
    connect(m_pZoomOut, &QAbstractButton::clicked, this, [this] { OnZoomOut(); });
    connect(m_pAutoscale, &QAbstractButton::clicked, this, [this] {
        GApplicationBrain* brain = GetApplicationBrainPtr();
        GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
        // A plain click follows the document's setting: mode 1 scales from zero, and mode 0
        // applies otherwise or when there is no document.
        OnAutoscale(document != nullptr && document->GetAutoscaleFromZero() ? 1 : 0);
    });
    // The held menu autoscales the preview alone, as the menu's entry says.
    m_pAutoscale->SetOwner(this, [this](int command) {
        if (command == CWinDelayedPopupButton::kAutoscaleCommand)
            OnAutoscale(0);
        else if (command == CWinDelayedPopupButton::kAutoscaleFromZeroCommand)
            OnAutoscale(1);
    });
}

// Both strings are found by adding the index to a first id, so the equation and name resources
// must each be consecutive and in the same order. The index must lie between 0 and kGeneralCount -
// 1, that is 0 to 16.
std::string CWinCurveFitDlg::GeneralEntryText(int index)
{
    return LoadResourceString(GStringID::kFirstEquation + index) + "      (" +
           LoadResourceString(GStringID::kFirstModelName + index) + ")";
}

// Repeats the initial values of the static members above; change both together.
void CWinCurveFitDlg::ResetMemories()
{
    s_nLastModelIndex = 0;
    s_nLastDegree = 3;
    s_dLastPower = 2.0;
}

GUIGraphCartesian* CWinCurveFitDlg::GetPreviewGraph() const { return m_pPreview->GetGraph(); }

int CWinCurveFitDlg::exec()
{
    // Does nothing if the caller has already initialised the dialog, for instance to reach the box
    // before the run. For the same reason, a second exec does not refill the controls from newly
    // set data.
    OnInitDialog();
    return CWinSmartDialog::exec();
}

void CWinCurveFitDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinCurveFitDlg::OnInitDialog()
{
    // A second pass would append the equations and degrees again and make another box.
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    m_bReady = false;
    m_OfferedNames = m_Data.m_DataSetNames;
    // Has to come before MakeBox, which gives up when the preview has no graph.
    m_pPreview->AttachGraph(m_Data.m_nGraphID, m_Data.m_nTraceColumnID);
    {
        // Keeps currentRowChanged from running the selection handler before there is a box;
        // MakeBox calls that handler itself at its end.
        const QSignalBlocker blocker(m_pEquations);
        for (int index = 0; index < kGeneralCount; ++index)
            m_pEquations->addItem(ToQString(GeneralEntryText(index)));
        for (const std::string& function : m_Data.m_CustomFunctions)
            m_pEquations->addItem(ToQString(function));
        // A remembered user function of another document may be beyond the list.
        const int last = s_nLastModelIndex;
        // With 17 general equations and 2 user functions the list has 19 rows: a remembered index
        // of 18 is selected, while 19 falls back to row 0.
        m_pEquations->setCurrentRow(last >= 0 && last < m_pEquations->count() ? last : 0);
    }
    m_pCreateColumn->setChecked(m_Data.m_bMakeColumn);
    FillDataSets(std::string());
    // toggled fires only when the state changes, so the handler is called directly for the case
    // where the box already had the wanted state. It also runs after the data set names are in
    // place.
    OnCreateColumn();
    {
        const QSignalBlocker powerBlocker(m_pPower);
        m_pPower->setText(ToQString(NumberToText(s_dLastPower, 0, kNumberFormatGeneral)));
        const QSignalBlocker degreeBlocker(m_pDegree);
        m_pDegree->addItems({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        // The items start at degree 3, so degree 4 selects index 1. A remembered degree outside 3
        // to 5 leaves the first item selected.
        if (s_nLastDegree >= 3 && s_nLastDegree <= 5)
            m_pDegree->setCurrentIndex(s_nLastDegree - 3);
    }
    if (!m_Data.m_bAllowAutomaticFit) {
        m_pAutomatic->setEnabled(false);
        m_pManual->setChecked(true);
    } else {
        m_pAutomatic->setChecked(true);
    }
    // Runs while m_bReady is still false, so the values written to the controls on the way do not
    // count as the user's edits.
    MakeBox();
    m_bReady = true;
}

// Makes the curve-fit box as a temporary object, attaches it to the preview graph, and gives it a
// range, a model and the default precision. If the brain, the preview or the box cannot be had, it
// returns without setting m_pBox, and accept refuses OK while that pointer is null.
void CWinCurveFitDlg::MakeBox()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GUIGraphCartesian* preview = GetPreviewGraph();
    if (brain == nullptr || preview == nullptr)
        return;
    GTemporaryObjects* temporary = brain->GetTemporaryObjects();
    GStdObject* made =
        GStdObject::AllocateObject(GObjectTypeCode::kPageHelperDataCurveFit, temporary);
    auto* box = dynamic_cast<GUIHelperDataCurveFit*>(made);
    // The allocation may yield null or an object of another type. Deleting covers both, as
    // deleting null does nothing.
    if (box == nullptr) {
        delete made;
        return;
    }
    m_Data.m_pBox = box;
    preview->AttachSubordinate(box);
    box->ResetBounds();
    box->SetSelected(true);
    SetRangeAndTrace();
    // The id is 0 when no model could be made, which is why the model is tested below before its
    // coefficients are counted.
    box->SetFunctionID(CreateFunctionModel(s_nLastModelIndex, s_nLastDegree, s_dLastPower));
    box->SetPrecision(brain->GetDefaultFitPrecision());
    box->SetPrecisionDecimal(brain->GetDefaultFitPrecisionDecimal());
    if (const GFunctionModel* model = box->GetFunctionModel())
        ShowCoefficientRows(model->GetNumCoefficients());
    // The list row was selected with its signals blocked, so the handler is called here to apply
    // it. For a user function this is the step that replaces the first equation the model was
    // typed with.
    OnSelChangeEquation();
}

// Returns the new model's id, or 0 when the set of fit models or the model itself is not
// available. The message to the brain goes out before the set is looked up; keep that order.
int32_t CWinCurveFitDlg::CreateFunctionModel(int index, int degree, double power)
{
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
    GDataSet* models = FitModelSet();
    if (models == nullptr)
        return 0;
    // A user function's index types the model as the first equation; the selection handler
    // then makes it the user function.
    const int type = index >= 0 && index < kGeneralCount ? index : 0;
    // The model is named after its type: index 4 takes the fifth model name, while a user function
    // at index 18 becomes type 0 and takes the first.
    GFunctionModel* model =
        models->NewFunctionModel(LoadResourceString(GStringID::kFirstModelName + type));
    if (model == nullptr)
        return 0;
    std::vector<std::string> names;
    model->SetModelType(type, degree, power, names);
    return model->GetID();
}

// Each refusal comes before any lasting change, so an OK that is turned down leaves the remembered
// start values alone and the box among the temporary objects.
void CWinCurveFitDlg::accept()
{
    GUIHelperDataCurveFit* box = m_Data.m_pBox;
    // Without a valid fit OK does nothing and the dialog stays open.
    if (box == nullptr || !box->IsFitValid())
        return;
    // "Add New Dataset..." is no data set: ask for the name now, or stay open.
    if (m_pCreateColumn->isChecked() && IsAddNewDataSetChosen() && !ChooseNewDataSet())
        return;
    // Comes before the memories are stored, because they are copied from m_nDegree and m_dPower
    // rather than from the controls.
    UpdateStateFromControls();
    s_nLastDegree = m_nDegree;
    // A power that is infinite or not a number is not remembered, since the next run would put it
    // into the power field; the last finite one stays.
    if (std::isfinite(m_dPower))
        s_dLastPower = m_dPower;
    // currentRow is -1 when nothing is selected; the earlier index is then kept.
    if (m_pEquations->currentRow() >= 0)
        s_nLastModelIndex = m_pEquations->currentRow();
    // Out of the temporary objects, the preview's clean-up leaves the box to the caller.
    if (GApplicationBrain* brain = GetApplicationBrainPtr()) {
        brain->GetTemporaryObjects()->DetachChild(box);
    }
    // Without this flag the destructor would delete the model that the handed-over box still
    // refers to by id.
    m_bHandedOver = true;
    CWinSmartDialog::accept();
}

void CWinCurveFitDlg::DeleteUnusedModel()
{
    // Left in the hidden data set, the model would be saved with the document and never used.
    GUIHelperDataCurveFit* box = m_Data.m_pBox;
    // Nothing to do after OK or when no box was made. Without the brain the set of fit models
    // cannot be reached either.
    if (m_bHandedOver || box == nullptr || GetApplicationBrainPtr() == nullptr)
        return;
    const int32_t modelID = box->GetFunctionID();
    // The preview's trace is known by the model's id and is removed first, so the graph is not
    // left with a trace whose model has been deleted.
    if (GUIGraphCartesian* preview = GetPreviewGraph())
        preview->RemoveTrace(modelID);
    // An id of 0 means CreateFunctionModel made no model, so there is no child to delete.
    if (GDataSet* models = FitModelSet(); models != nullptr && modelID != 0)
        models->DeleteChild(modelID);
}
