/*
 * Edits a copy of the file settings that the caller sets before exec() and reads after an accepted
 * run. InitControls shows the copy and accept() writes the controls back, so Cancel changes
 * nothing. Both count lists are built from kPointCounts, and a selection is turned back into a
 * count by its position in that array.
 */
#include "WSource/Dialogs/CWinFileSettingsDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "GSource/Core/GHelp.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"

namespace {

// The point counts offered for derivatives and smoothing.
constexpr std::array<int32_t, 13> kPointCounts = {3, 5, 7, 9, 11, 15, 21, 29, 39, 51, 65, 81, 97};

// The entries have to stay in the order of kPointCounts, because SelectedCount uses the list index
// as the array index. Sorting the list or adding an entry to it alone would return wrong counts.
QComboBox* MakeCountList(int id, QWidget* parent)
{
    auto* list = NamedControl(new QComboBox(parent), id);
    for (int32_t count : kPointCounts)
        list->addItem(QString::number(count));
    return list;
}

void SelectCount(QComboBox* list, int32_t count)
{
    // findText gives -1 for a count that is not in the list, and that clears the selection: 9
    // selects index 3, 25 selects nothing.
    list->setCurrentIndex(list->findText(QString::number(count), Qt::MatchExactly));
}

// The selected count, or the count as it was without a selection.
int32_t SelectedCount(const QComboBox* list, int32_t count)
{
    const int index = list->currentIndex();
    // Index 3 gives 9, and -1 gives back the count passed in.
    return index < 0 ? count : kPointCounts[static_cast<size_t>(index)];
}

QGroupBox* GroupOf(const QString& title, QWidget* control, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(group);
    row->addWidget(control);
    row->addStretch();
    return group;
}

}  // namespace

CWinFileSettingsDlg::CWinFileSettingsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pDegrees(NamedControl(new QRadioButton(tr("&Degrees"), this), 1874)),
      m_pRadians(NamedControl(new QRadioButton(tr("&Radians"), this), 1875)),
      m_pDerivativePoints(MakeCountList(1878, this)), m_pSmoothingPoints(MakeCountList(1876, this))
{
    setWindowTitle(tr("Settings for this file"));
    auto* angles = new QGroupBox(tr("Angle Units for Trigonometric Calculations:"), this);
    auto* angleRow = new QHBoxLayout(angles);
    // The layout makes the group box the parent of both radio buttons, and buttons with one parent
    // exclude each other.
    angleRow->addWidget(m_pDegrees);
    angleRow->addWidget(m_pRadians);
    angleRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("These settings are saved and restored with the file."), this));
    layout->addWidget(angles);
    layout->addWidget(
        GroupOf(tr("Number of Points for Derivative Calculation:"), m_pDerivativePoints, this));
    layout->addWidget(
        GroupOf(tr("Number of Points for Smoothing Calculation:"), m_pSmoothingPoints, this));
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));
}

void CWinFileSettingsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinFileSettingsDlg::exec()
{
    // Runs at every exec(), so a reused dialog starts from the stored settings and not from what
    // was left in the controls.
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinFileSettingsDlg::InitControls()
{
    // Both buttons are set because Qt ignores unchecking the checked button of an exclusive group;
    // checking the other one is what clears it.
    m_pDegrees->setChecked(!m_Settings.Radians);
    m_pRadians->setChecked(m_Settings.Radians);
    SelectCount(m_pDerivativePoints, m_Settings.NumDerivativePoints);
    SelectCount(m_pSmoothingPoints, m_Settings.NumSmoothingPoints);
}

void CWinFileSettingsDlg::accept()
{
    m_Settings.Radians = !m_pDegrees->isChecked();
    // The stored count goes in as the fallback, so a count of 25 survives an OK without a
    // selection.
    m_Settings.NumDerivativePoints =
        SelectedCount(m_pDerivativePoints, m_Settings.NumDerivativePoints);
    m_Settings.NumSmoothingPoints =
        SelectedCount(m_pSmoothingPoints, m_Settings.NumSmoothingPoints);
    CWinSmartDialog::accept();
}
