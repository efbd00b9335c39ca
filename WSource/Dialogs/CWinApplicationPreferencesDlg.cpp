/*
 * Edits a private copy of the application preferences. The caller passes the record in with
 * SetPreferences, exec fills the controls from it, and accept reads them back before closing, so
 * GetPreferences gives the edited record afterwards. Clicking the start-up box also reads all
 * controls into the record at once, and browsing for a start-up file works directly on the
 * record's file reference. The constructor creates the controls first and then has one
 * Make...Group method per box arrange them, so those methods rely on the member pointers being
 * set.
 */
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/FileDialogs.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"

namespace {

// The precision list runs from 0 to this value, so a row's index is also its precision.
constexpr int kLargestPrecision = 9;
// ReadControls uses the chosen row as an index into this array, so the list must be filled in
// exactly this order.
constexpr std::array<int32_t, 6> kUndoLevels = {0, 1, 3, 16, 32, 64};

QPushButton* MakeButton(const QString& text, int id, QWidget* parent)
{
    auto* button = NamedControl(new QPushButton(text, parent), id);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused Browse button
    // would then take the Enter key from the default button.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CWinApplicationPreferencesDlg::CWinApplicationPreferencesDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pStartupFile(NamedControl(new QCheckBox(tr("&Startup file:"), this), 1606)),
      m_pStartupPath(NamedControl(new QLineEdit(this), 1608)),
      m_pBrowseStartup(MakeButton(tr("&Browse..."), 1611, this)),
      m_pStartupReadOnly(
          NamedControl(new QCheckBox(tr("&Open Startup File as Template"), this), 1617)),
      m_pStartupForFileNew(
          NamedControl(new QCheckBox(tr("Open Startup &File on File:New"), this), 1619)),
      m_pDefaultFolder(NamedControl(new QLineEdit(this), 1914)),
      m_pAutomaticCurveFit(
          NamedControl(new QCheckBox(tr("&Allow Automatic Curve Fit"), this), 1539)),
      m_pFitPrecision(NamedControl(new QComboBox(this), 1915)),
      m_pDecimalPlaces(NamedControl(new QRadioButton(tr("Decimal Places"), this), 1884)),
      m_pSignificantFigures(NamedControl(new QRadioButton(tr("Significant Figures"), this), 1885)),
      m_pLargeText(NamedControl(new QCheckBox(tr("Display &Larger Text on Screen"), this), 1739)),
      m_pThickLines(NamedControl(new QCheckBox(tr("&Thick Graph Trace Lines"), this), 1737)),
      m_pMoveDown(NamedControl(new QRadioButton(tr("Down"), this), 22000)),
      m_pMoveRight(NamedControl(new QRadioButton(tr("Right"), this), 22001)),
      m_pShowTips(NamedControl(new QCheckBox(tr("Sho&w Tips on Startup"), this), 1538)),
      m_pNewDataSetsXY(NamedControl(new QCheckBox(tr("&New Data Sets Have (X, Y)"), this), 1906)),
      m_pUndoLevels(NamedControl(new QComboBox(this), 1566))
{
    setWindowTitle(tr("Preferences"));
    auto* bottom = new QGridLayout;
    bottom->addWidget(MakePresentationGroup(), 0, 0);
    bottom->addWidget(MakeMoveSelectionGroup(), 1, 0);
    // The right-hand box spans both rows, beside the two boxes stacked on the left.
    bottom->addWidget(MakeOtherGroup(), 0, 1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeStartupGroup());
    layout->addWidget(MakeFolderGroup());
    layout->addWidget(MakeCurveFitGroup());
    layout->addLayout(bottom);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));

    // clicked is not sent for setChecked, so InitControls has to call UpdateStartupControls
    // itself.
    connect(m_pStartupFile, &QCheckBox::clicked, this, [this] { OnStartupFile(); });
    connect(m_pBrowseStartup, &QPushButton::clicked, this, [this] { OnBrowseStartupFile(); });
}

QWidget* CWinApplicationPreferencesDlg::MakeStartupGroup()
{
    // The box has no title; the start-up check box in its first row heads it.
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pStartupFile, 0, 0, 1, 2);
    grid->addWidget(m_pStartupPath, 1, 0, 1, 2);
    grid->addWidget(m_pBrowseStartup, 1, 2);
    grid->addWidget(m_pStartupReadOnly, 2, 0);
    grid->addWidget(m_pStartupForFileNew, 2, 1, 1, 2);
    m_pStartupPath->setMinimumWidth(360);
    return group;
}

QWidget* CWinApplicationPreferencesDlg::MakeFolderGroup()
{
    auto* group = new QGroupBox(tr("&Default Folder:"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_pDefaultFolder, 1);
    // No member keeps this button because nothing enables or disables it later, so it is connected
    // here rather than in the constructor.
    QPushButton* browse = MakeButton(tr("B&rowse..."), 1615, this);
    row->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowseDefaultFolder(); });
    return group;
}

QWidget* CWinApplicationPreferencesDlg::MakeCurveFitGroup()
{
    auto* group = new QGroupBox(tr("Curve Fit:"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pAutomaticCurveFit, 0, 0);
    auto* precision = new QHBoxLayout;
    precision->addWidget(MakeBuddyLabel(tr("D&efault Precision:"), m_pFitPrecision, this));
    precision->addWidget(m_pFitPrecision);
    precision->addStretch();
    grid->addLayout(precision, 0, 1);
    // The two precision radios end up as children of this group box, which keeps them exclusive of
    // each other but independent of the Down and Right pair.
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_pDecimalPlaces);
    radios->addWidget(m_pSignificantFigures);
    grid->addLayout(radios, 1, 1);
    return group;
}

QWidget* CWinApplicationPreferencesDlg::MakePresentationGroup()
{
    auto* group = new QGroupBox(tr("Presentation:"), this);
    auto* column = new QVBoxLayout(group);
    column->addWidget(m_pLargeText);
    column->addWidget(m_pThickLines);
    return group;
}

QWidget* CWinApplicationPreferencesDlg::MakeMoveSelectionGroup()
{
    auto* group = new QGroupBox(tr("&Move Table Selection After Enter:"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_pMoveDown);
    row->addWidget(m_pMoveRight);
    row->addStretch();
    return group;
}

QWidget* CWinApplicationPreferencesDlg::MakeOtherGroup()
{
    auto* group = new QGroupBox(tr("Other:"), this);
    auto* column = new QVBoxLayout(group);
    column->addWidget(m_pShowTips);
    column->addWidget(m_pNewDataSetsXY);
    auto* undo = new QHBoxLayout;
    undo->addWidget(MakeBuddyLabel(tr("&Undo Levels:"), m_pUndoLevels, this));
    undo->addWidget(m_pUndoLevels);
    undo->addStretch();
    column->addLayout(undo);
    return group;
}

void CWinApplicationPreferencesDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinApplicationPreferencesDlg::exec()
{
    // Refills on every run, so SetPreferences must have been called before exec.
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinApplicationPreferencesDlg::InitControls()
{
    const GApplicationPreferences& p = m_Preferences;
    m_pLargeText->setChecked(p.LargeText);
    m_pThickLines->setChecked(p.ThickGraphLines);
    m_pAutomaticCurveFit->setChecked(p.AllowAutomaticCurveFit);
    // Cleared first because exec may run more than once, and the rows would otherwise pile up.
    m_pFitPrecision->clear();
    for (int precision = 0; precision <= kLargestPrecision; ++precision)
        m_pFitPrecision->addItem(QString::number(precision));
    // A stored 5 selects row 5; a stored 12 selects no row, which ReadControls takes as a sign to
    // leave the value alone.
    m_pFitPrecision->setCurrentIndex(p.DefaultFitPrecision >= 0 &&
                                             p.DefaultFitPrecision <= kLargestPrecision
                                         ? p.DefaultFitPrecision
                                         : -1);
    m_pDecimalPlaces->setChecked(p.DefaultFitPrecisionDecimal);
    m_pSignificantFigures->setChecked(!p.DefaultFitPrecisionDecimal);
    m_pShowTips->setChecked(p.ShowTipsAtStartup);
    // The box is the inverse of the field: it is checked when NewDataSetTemplate is off.
    // ReadControls inverts it again.
    m_pNewDataSetsXY->setChecked(!p.NewDataSetTemplate);
    m_pUndoLevels->clear();
    for (int32_t levels : kUndoLevels)
        m_pUndoLevels->addItem(QString::number(levels));
    // findText gives -1 when the level is not offered: 16 selects row 3, while 10 selects nothing.
    // The exact match keeps 1 from finding 16.
    m_pUndoLevels->setCurrentIndex(
        m_pUndoLevels->findText(QString::number(p.UndoLevels), Qt::MatchExactly));
    m_pStartupFile->setChecked(p.StartupFile);
    m_pStartupPath->setText(QString::fromStdString(p.StartupFileRef.GetPath()));
    m_pStartupReadOnly->setChecked(p.StartupFileReadOnly);
    m_pStartupForFileNew->setChecked(p.StartupFileForFileNew);
    // Reads the start-up box, so it must follow the line that sets it.
    UpdateStartupControls();
    m_pDefaultFolder->setText(QString::fromStdString(p.DefaultFolderRef.GetPath()));
    m_pMoveDown->setChecked(p.MoveTableSelectionDown);
    m_pMoveRight->setChecked(!p.MoveTableSelectionDown);
}

void CWinApplicationPreferencesDlg::ReadControls()
{
    // Writes into the record that was passed in instead of a fresh one, which is how fields
    // without a control keep their values.
    GApplicationPreferences& p = m_Preferences;
    p.LargeText = m_pLargeText->isChecked();
    p.ThickGraphLines = m_pThickLines->isChecked();
    p.AllowAutomaticCurveFit = m_pAutomaticCurveFit->isChecked();
    // A precision outside the list shows no selection and stays as it is.
    if (m_pFitPrecision->currentIndex() >= 0)
        p.DefaultFitPrecision = m_pFitPrecision->currentIndex();
    // One radio of the pair is enough, since the other is its opposite.
    p.DefaultFitPrecisionDecimal = m_pDecimalPlaces->isChecked();
    p.ShowTipsAtStartup = m_pShowTips->isChecked();
    p.NewDataSetTemplate = !m_pNewDataSetsXY->isChecked();
    // Row 4 stores 32. With no row selected the index is -1, and the stored level is kept.
    if (const int index = m_pUndoLevels->currentIndex(); index >= 0)
        p.UndoLevels = kUndoLevels[static_cast<size_t>(index)];
    p.StartupFile = m_pStartupFile->isChecked();
    // The path and the two boxes below are read even while disabled, so switching the start-up
    // file off does not lose them.
    p.StartupFileRef.SetPath(m_pStartupPath->text().toStdString());
    p.StartupFileReadOnly = m_pStartupReadOnly->isChecked();
    p.StartupFileForFileNew = m_pStartupForFileNew->isChecked();
    p.DefaultFolderRef.SetPath(m_pDefaultFolder->text().toStdString());
    p.MoveTableSelectionDown = m_pMoveDown->isChecked();
}

void CWinApplicationPreferencesDlg::UpdateStartupControls()
{
    const bool startupFile = m_pStartupFile->isChecked();
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_pStartupPath, m_pBrowseStartup, m_pStartupReadOnly, m_pStartupForFileNew})
        control->setEnabled(startupFile);
}

void CWinApplicationPreferencesDlg::OnStartupFile()
{
    // The read that follows copies all the dialog's controls, not just this group, into
    // m_Preferences at the time of the click.
    UpdateStartupControls();
    ReadControls();
}

void CWinApplicationPreferencesDlg::OnBrowseStartupFile()
{
    // A reference into the record, not a copy, so the chooser works on the stored start-up file
    // itself.
    GFileRef& startupFile = m_Preferences.StartupFileRef;
    if (!GFileRef::ChooseFileToOpen(startupFile, LoadResourceString(GStringID::kBrowseForFile)))
        return;
    // The field must follow the choice, because ReadControls later sets the path from the field
    // and would put the old text back.
    m_pStartupPath->setText(QString::fromStdString(startupFile.GetPath()));
    // The chooser's read-only mark can only switch the template box on; a choice without it leaves
    // the box as the user set it.
    if (startupFile.GetReadOnlyChoice())
        m_pStartupReadOnly->setChecked(true);
}

void CWinApplicationPreferencesDlg::OnBrowseDefaultFolder()
{
    const Platform::FileDialogChoice choice =
        Platform::GetFileDialogs().ChooseFolder(LoadResourceString(GStringID::kBrowseForFolder));
    // Unlike the start-up file, the folder goes only into the field and reaches the record with
    // the next ReadControls. Cancelling leaves the field alone.
    if (choice.accepted)
        m_pDefaultFolder->setText(QString::fromStdString(choice.path));
}

void CWinApplicationPreferencesDlg::accept()
{
    // Must run before the base class closes the dialog, or the caller would get the values from
    // before the last edits.
    ReadControls();
    CWinSmartDialog::accept();
}
