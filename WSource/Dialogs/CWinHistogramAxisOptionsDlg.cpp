/*
 * Moves the two axis parts of a histogram record between m_Part and the page's controls.
 * Activation loads the controls from m_Part, and leaving the page checks the count limits and then
 * saves into m_Part, so entries survive a switch of pages. GetAxesPart therefore shows typed
 * values only after OnKillActive has succeeded. Most values travel with a flag telling whether
 * they are set, and an emptied edit clears the flag.
 */
#include "WSource/Dialogs/CWinHistogramAxisOptionsDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GHistogramBins.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/GraphColumnLists.h"
#include "WSource/Dialogs/SmartCheckBoxClicks.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinSmartCheckBox.h"

namespace {

// A label that is not set leaves the edit as it is, neither cleared nor filled.
void ShowLabel(QLineEdit* edit, bool set, const std::string& label)
{
    if (set)
        edit->setText(ToQString(label));
}

// An emptied label is no longer set: the graphs keep their own.
void StoreLabel(const QLineEdit* edit, bool* set, std::string* label)
{
    *set = !edit->text().isEmpty();
    // For an empty edit only the flag changes; the old label text stays in the record, so readers
    // must test the flag first.
    if (*set)
        *label = ToStdString(edit->text());
}

// A count limit: the number truncated toward zero and held within int32 (text that is not a
// number was refused before).
void StoreCount(const QLineEdit* edit, bool* set, int32_t* count)
{
    double value = 0.0;
    CWinAxisScaleControls::StoreNumber(edit, set, &value);
    if (!*set)
        return;
    // NaN passes through std::clamp unchanged and has no int32 value to convert to, so it counts
    // as not set.
    if (std::isnan(value)) {
        *set = false;
        return;
    }
    // Both limits are exact in a double, so the clamp makes the cast valid: 12.9 gives 12, -3.7
    // gives -3 and 5e9 gives 2147483647.
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    *count = static_cast<int32_t>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

QLineEdit* MakeEdit(QWidget* owner, int id) { return NamedControl(new QLineEdit(owner), id); }

// A bin size or start is read by the rule of bins: a value beyond the number reader's limits
// stays as typed, for the check at OK to refuse, instead of becoming the limit.
void StoreBinNumber(const QLineEdit* edit, bool* set, double* value)
{
    *set = !edit->text().isEmpty();
    // An empty edit leaves the old number in *value; only the flag says that it no longer applies.
    if (*set)
        *value = GHistogramBins::Read(ToStdString(edit->text()));
}

}  // namespace

CWinHistogramAxisOptionsDlg::CWinHistogramAxisOptionsDlg()
    : CWinSmartPropertyPage(kTemplateID), m_pBinSize(MakeEdit(this, kBinSizeID)),
      m_pBinStart(MakeEdit(this, kBinStartID)),
      m_BinScale(this, {kBinScalingID, kLeftID, kRightID}),
      m_pBinLabel(MakeEdit(this, kBinLabelID)),
      m_pStack(NamedControl(new CWinSmartCheckBox(tr("Stac&k Columns"), this), kStackID)),
      m_pColumns(NamedControl(new CWinDBListBox(this), kColumnsID)),
      m_CountsScale(this, {kCountsScalingID, kBottomID, kTopID}),
      m_pCountsLabel(MakeEdit(this, kCountsLabelID))
{
    m_pColumns->SetCheckMode(CWinDBListBox::kCheckDataObjects);
    ClearIndeterminateOnClick(m_pStack);

    auto* binGroup = new QGroupBox(tr("Bin-Axis:"), this);
    auto* binForm = new QFormLayout(binGroup);
    binForm->addRow(MakeBuddyLabel(tr("Bin S&ize:"), m_pBinSize, this), m_pBinSize);
    binForm->addRow(MakeBuddyLabel(tr("Bin S&tart:"), m_pBinStart, this), m_pBinStart);
    m_BinScale.AddRows(binForm, {tr("S&caling:"), tr("&Left:"), tr("&Right:")}, this);
    binForm->addRow(MakeBuddyLabel(tr("L&abel:"), m_pBinLabel, this), m_pBinLabel);

    auto* countsGroup = new QGroupBox(tr("Counts-Axis:"), this);
    auto* countsForm = new QFormLayout(countsGroup);
    countsForm->addRow(MakeBuddyLabel(tr("C&ounts Columns:"), m_pColumns, this));
    countsForm->addRow(m_pColumns);
    countsForm->addRow(m_pStack);
    m_CountsScale.AddRows(countsForm, {tr("&Scaling:"), tr("&Bottom:"), tr("To&p:")}, this);
    countsForm->addRow(MakeBuddyLabel(tr("Lab&el:"), m_pCountsLabel, this), m_pCountsLabel);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(binGroup, 0, Qt::AlignTop);
    layout->addWidget(countsGroup, 1);
}

bool CWinHistogramAxisOptionsDlg::OnSetActive()
{
    LoadControls();
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinHistogramAxisOptionsDlg::OnKillActive()
{
    // The check comes before saving, so a refused limit leaves m_Part untouched and the page
    // active. StoreCount relies on it having passed.
    if (!CheckCountLimits())
        return false;
    SaveControls();
    return CWinSmartPropertyPage::OnKillActive();
}

// A count limit typed as something other than a number is refused, not quietly dropped.
bool CWinHistogramAxisOptionsDlg::CheckCountLimits()
{
    // An empty limit is allowed and means not set. The first bad edit gets the message, the focus
    // and a full selection, so typing replaces the text.
    for (QLineEdit* edit : {m_CountsScale.MinimumEdit(), m_CountsScale.MaximumEdit()}) {
        if (edit->text().isEmpty() || ParseDouble(ToStdString(edit->text()), nullptr))
            continue;
        MessageBoxOK(LoadResourceString(GStringID::kCountLimitNotNumber));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

void CWinHistogramAxisOptionsDlg::LoadControls()
{
    const GHistogramBinAxisPart& bin = m_Part.bin;
    const GHistogramCountsAxisPart& counts = m_Part.counts;
    CWinAxisScaleControls::ShowNumber(m_pBinSize, bin.binSizeSet, bin.binSize);
    CWinAxisScaleControls::ShowNumber(m_pBinStart, bin.binStartSet, bin.binStart);
    m_BinScale.Fill(bin.scalingSet, bin.scaling, bin.minimumSet, bin.minimum, bin.maximumSet,
                    bin.maximum);
    ShowLabel(m_pBinLabel, bin.labelSet, bin.label);

    // The list needs its data sets before any of their columns can be checked.
    m_pColumns->SetDataSets(SourceDataSets());
    // Graphs that disagree on their columns show every set open with nothing checked.
    ShowCheckedColumns(m_pColumns, counts.columnsSet ? counts.columns : std::vector<int>{}, true);
    // Taken after the checks are shown, this is the starting selection that StoreCheckedColumns
    // gets beside the list when the page is saved.
    m_ShownColumns = m_pColumns->GetCheckedIDs();
    m_CountsScale.Fill(counts.scalingSet, counts.scaling, counts.minimumSet, counts.minimum,
                       counts.maximumSet, counts.maximum);
    ShowLabel(m_pCountsLabel, counts.labelSet, counts.label);
    m_pStack->SetTriState(counts.stackColumnsSet, counts.stackColumns);
}

void CWinHistogramAxisOptionsDlg::SaveControls()
{
    GHistogramBinAxisPart& bin = m_Part.bin;
    GHistogramCountsAxisPart& counts = m_Part.counts;
    StoreBinNumber(m_pBinSize, &bin.binSizeSet, &bin.binSize);
    StoreBinNumber(m_pBinStart, &bin.binStartSet, &bin.binStart);
    m_BinScale.StoreLimits(&bin.minimumSet, &bin.minimum, &bin.maximumSet, &bin.maximum);
    StoreLabel(m_pBinLabel, &bin.labelSet, &bin.label);
    StoreLabel(m_pCountsLabel, &counts.labelSet, &counts.label);
    m_BinScale.StoreScaling(&bin.scalingSet, &bin.scaling);
    m_CountsScale.StoreScaling(&counts.scalingSet, &counts.scaling);
    // The count limits are int32 in the record, so they go through StoreCount, while the bin axis
    // limits stay double and use StoreLimits.
    StoreCount(m_CountsScale.MinimumEdit(), &counts.minimumSet, &counts.minimum);
    StoreCount(m_CountsScale.MaximumEdit(), &counts.maximumSet, &counts.maximum);
    StoreCheckedColumns(m_pColumns, m_ShownColumns, &counts.columnsSet, &counts.columns);
    m_pStack->GetTriState(&counts.stackColumnsSet, &counts.stackColumns);
}
