/*
 * Edits one record of FFT options on a single page: SetOptions copies the record and shows it, and
 * accept reads the controls back, runs the check and closes when the result is kAccepted. The
 * chosen base column decides what the data column list offers, so a new choice there rebuilds that
 * list. m_BaseColumns runs parallel to the entries of the base column box, which makes an index in
 * the box an index into the vector. m_ShownDataColumns keeps the ticks as they stood after
 * loading, and SaveControls passes them along when it stores the list.
 */
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GHelp.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GDataWorld.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/GraphColumnLists.h"
#include "WSource/Dialogs/SmartCheckBoxClicks.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinSmartCheckBox.h"

namespace {

constexpr GHelpTopic kHelpTopic = GHelpTopic::kFFTGraphOptions;
const CWinGraphAppearanceControls::IDs kAppearanceIDs = {1889, 1890, 1891, 1896, 1898,
                                                         1900, 1897, 1899, 1901};

// Null while there is no application brain, so callers have to test the result.
GDataWorld* DataWorld()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// The data set of the first column that still exists; 0 when none does.
int DataSetOfFirstColumn(const std::vector<int>& columnIDs)
{
    // An id is passed over when its object is gone, or when its parent is missing or is not a data
    // set. For the ids 7 and 9 with 7 deleted, the result is the data set of 9.
    for (int id : columnIDs) {
        if (GStdObject* column = GetObjectPtrFromID(id))
            if (column->GetParent() != nullptr &&
                column->GetParent()->GetType() == GObjectTypeCode::kDataSet)
                return column->GetParent()->GetID();
    }
    return 0;
}

void ShowLabel(QLineEdit* edit, bool set, const std::string& label)
{
    // Without the flag the edit keeps its text, which is blank in a newly built dialog.
    if (set)
        edit->setText(ToQString(label));
}

// A label typed empty leaves its flag: the graphs keep theirs unless one was set.
void StoreLabel(const QLineEdit* edit, bool* set, std::string* label)
{
    *label = ToStdString(edit->text());
    // The flag is only raised here. A label that was set and is then cleared by the user is stored
    // as empty text with its flag still on, so the empty label counts as a choice.
    if (!label->empty())
        *set = true;
}

}  // namespace

CWinGraphFFTOptionsDlg::CWinGraphFFTOptionsDlg(QWidget* parent,
                                               GraphOptionsCheck<GFFTGraphOptions> check)
    : CWinSmartDialog(kTemplateID, parent), m_Check(std::move(check)),
      m_Appearance(this, kAppearanceIDs),
      m_pLegend(NamedControl(new CWinSmartCheckBox(tr("Le&gend"), this), kLegendID)),
      m_pPeakFrequency(
          NamedControl(new CWinSmartCheckBox(tr("Pea&k Frequency"), this), kPeakFrequencyID)),
      m_pBaseColumn(NamedControl(new QComboBox(this), kBaseColumnID)),
      m_pDataColumns(NamedControl(new CWinDBListBox(this), kDataColumnsID)),
      m_pFrequencyLabel(NamedControl(new QLineEdit(this), kFrequencyLabelID)),
      m_FrequencyScale(this, {kFrequencyScalingID, kLeftID, kRightID}),
      m_pAmplitudeLabel(NamedControl(new QLineEdit(this), kAmplitudeLabelID)),
      m_AmplitudeScale(this, {kAmplitudeScalingID, kBottomID, kTopID})
{
    setWindowTitle(tr("FFT Graph Options"));
    m_pDataColumns->SetCheckMode(CWinDBListBox::kCheckDataObjects);
    ClearIndeterminateOnClick(m_pLegend);
    ClearIndeterminateOnClick(m_pPeakFrequency);
    // This relies on clicked, which setCheckState does not emit; with toggled, loading a record
    // that has the peak frequency on could force the legend on too.
    connect(m_pPeakFrequency, &QCheckBox::clicked, this, [this] { OnPeakFrequencyClicked(); });
    // currentIndexChanged also fires when code changes the index, unlike clicked above, so
    // OnBaseColumnChanged needs m_bLoading to tell a fill from a choice.
    connect(m_pBaseColumn, &QComboBox::currentIndexChanged, this,
            [this] { OnBaseColumnChanged(); });

    auto* definition = new QGroupBox(tr("&FFT Definition:"), this);
    auto* definitionForm = new QFormLayout(definition);
    definitionForm->addRow(MakeBuddyLabel(tr("&Base Column:"), m_pBaseColumn, this), m_pBaseColumn);
    definitionForm->addRow(MakeBuddyLabel(tr("&Data Column(s):"), m_pDataColumns, this));
    definitionForm->addRow(m_pDataColumns);

    auto* frequency = new QGroupBox(tr("Frequency Axis Options:"), this);
    auto* frequencyForm = new QFormLayout(frequency);
    frequencyForm->addRow(MakeBuddyLabel(tr("&Label:"), m_pFrequencyLabel, this),
                          m_pFrequencyLabel);
    m_FrequencyScale.AddRows(frequencyForm, {tr("&Scaling:"), tr("L&eft:"), tr("&Right:")}, this);

    auto* amplitude = new QGroupBox(tr("Amplitude Axis Options:"), this);
    auto* amplitudeForm = new QFormLayout(amplitude);
    amplitudeForm->addRow(MakeBuddyLabel(tr("L&abel:"), m_pAmplitudeLabel, this),
                          m_pAmplitudeLabel);
    m_AmplitudeScale.AddRows(amplitudeForm, {tr("S&caling:"), tr("B&ottom:"), tr("To&p:")}, this);

    auto* grid = new QGridLayout;
    grid->addWidget(m_Appearance.TitleGroup(), 0, 0, 1, 2);
    auto* switches = new QVBoxLayout;
    switches->addWidget(m_pLegend);
    switches->addWidget(m_pPeakFrequency);
    grid->addLayout(switches, 1, 0);
    grid->addWidget(m_Appearance.GridGroup(), 1, 1);
    // The definition group spans rows 2 and 3 on the left, beside the frequency group in row 2 and
    // the amplitude group in row 3.
    grid->addWidget(definition, 2, 0, 2, 1);
    grid->addWidget(frequency, 2, 1);
    grid->addWidget(amplitude, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
}

void CWinGraphFFTOptionsDlg::SetOptions(const GFFTGraphOptions& options)
{
    m_Options = options;
    LoadControls();
}

void CWinGraphFFTOptionsDlg::LoadControls()
{
    const GFFTGraphOptions& o = m_Options;
    m_pLegend->SetTriState(o.showLegendSet, o.showLegend);
    m_pPeakFrequency->SetTriState(o.showPeakFrequencySet, o.showPeakFrequency);
    ShowLabel(m_pAmplitudeLabel, o.magnitudeLabelSet, o.magnitudeLabel);
    m_AmplitudeScale.Fill(o.magnitudeScalingSet, o.magnitudeScaling, o.magnitudeMinimumSet,
                          o.magnitudeMinimum, o.magnitudeMaximumSet, o.magnitudeMaximum);
    ShowLabel(m_pFrequencyLabel, o.frequencyLabelSet, o.frequencyLabel);
    m_FrequencyScale.Fill(o.frequencyScalingSet, o.frequencyScaling, o.frequencyMinimumSet,
                          o.frequencyMinimum, o.frequencyMaximumSet, o.frequencyMaximum);
    m_Appearance.Fill(o);
    // The base columns must be filled before the data columns, because ChosenBaseColumnName below
    // reads the entry selected here.
    FillBaseColumns();

    // The first fill leaves out histogram output as well as FFT output.
    m_pDataColumns->SetDataSets(DataSetsForColumnName(ChosenBaseColumnName(), true));
    // When the set flag is off an empty list is passed, so no id from the record is asked to be
    // ticked.
    ShowCheckedColumns(m_pDataColumns, o.dataColumnIDsSet ? o.dataColumnIDs : std::vector<int>{},
                       true);
    // Read back from the list and not copied from the record, so it holds what is really ticked
    // after the fill.
    m_ShownDataColumns = m_pDataColumns->GetCheckedIDs();
}

void CWinGraphFFTOptionsDlg::FillBaseColumns()
{
    // Clearing the box, adding the first entry and setting the index can each emit
    // currentIndexChanged. The flag keeps OnBaseColumnChanged from rebuilding the data columns
    // halfway through; LoadControls fills them once the selection is final.
    m_bLoading = true;
    GDataWorld* world = DataWorld();
    // Without a data world the box stays empty and selected ends as -1.
    m_BaseColumns =
        world != nullptr ? GetNormalColumnChoices(*world, true) : std::vector<ColumnChoice>();
    m_pBaseColumn->clear();
    for (const ColumnChoice& entry : m_BaseColumns)
        m_pBaseColumn->addItem(ToQString(entry.m_Text));
    // Graphs that disagree on their base open on the first column offered; a shared name opens
    // on the entry of the data set whose column the graph transforms first.
    int selected = m_BaseColumns.empty() ? -1 : 0;
    if (m_Options.baseColumnNameSet) {
        const int transformed = DataSetOfFirstColumn(
            m_Options.dataColumnIDsSet ? m_Options.dataColumnIDs : std::vector<int>{});
        // From here -1 means that the name was not found. If it stays so, the box shows no choice
        // instead of a column the graph does not use.
        selected = -1;
        for (std::size_t i = 0; i < m_BaseColumns.size(); ++i) {
            const ColumnChoice& entry = m_BaseColumns[i];
            if (entry.m_Name != m_Options.baseColumnName)
                continue;
            // The first entry with the right name is kept as a fallback, and one from the
            // transformed data set replaces it and ends the search. With entries A of set 1, B of
            // set 1 and A of set 2, base A and transformed set 2, selected goes from 0 to 2. If
            // the transformed set were 5, it would stay 0.
            const bool ofTransformedSet = DataSetOfFirstColumn({entry.m_nColumnID}) == transformed;
            if (selected == -1 || ofTransformedSet)
                selected = static_cast<int>(i);
            if (ofTransformedSet)
                break;
        }
    }
    m_pBaseColumn->setCurrentIndex(selected);
    m_bLoading = false;
}

std::string CWinGraphFFTOptionsDlg::ChosenBaseColumnName() const
{
    const int index = m_pBaseColumn->currentIndex();
    // The box gives -1 when nothing is chosen, so the index is tested before it is converted to an
    // unsigned one; that case yields an empty name.
    return index >= 0 && index < static_cast<int>(m_BaseColumns.size())
               ? m_BaseColumns[static_cast<std::size_t>(index)].m_Name
               : std::string();
}

void CWinGraphFFTOptionsDlg::OnBaseColumnChanged()
{
    if (m_bLoading)
        return;
    // The second argument is false here and true in the first fill, so the two calls may offer
    // different data sets for the same name. m_ShownDataColumns is not refreshed and still
    // describes the ticks of the first fill.
    m_pDataColumns->SetDataSets(DataSetsForColumnName(ChosenBaseColumnName(), false));
    m_pDataColumns->RebuildList();
}

void CWinGraphFFTOptionsDlg::OnPeakFrequencyClicked()
{
    // The peak frequency shows in the legend.
    m_pLegend->SetTriState(true, true);
}

void CWinGraphFFTOptionsDlg::SaveControls()
{
    GFFTGraphOptions& o = m_Options;
    m_pLegend->GetTriState(&o.showLegendSet, &o.showLegend);
    m_pPeakFrequency->GetTriState(&o.showPeakFrequencySet, &o.showPeakFrequency);
    m_Appearance.Store(&o);
    StoreLabel(m_pAmplitudeLabel, &o.magnitudeLabelSet, &o.magnitudeLabel);
    StoreLabel(m_pFrequencyLabel, &o.frequencyLabelSet, &o.frequencyLabel);
    m_AmplitudeScale.StoreScaling(&o.magnitudeScalingSet, &o.magnitudeScaling);
    m_FrequencyScale.StoreScaling(&o.frequencyScalingSet, &o.frequencyScaling);
    m_AmplitudeScale.StoreLimits(&o.magnitudeMinimumSet, &o.magnitudeMinimum,
                                 &o.magnitudeMaximumSet, &o.magnitudeMaximum);
    m_FrequencyScale.StoreLimits(&o.frequencyMinimumSet, &o.frequencyMinimum,
                                 &o.frequencyMaximumSet, &o.frequencyMaximum);
    // The flag follows the selection: with no entry chosen it drops, and the name already in the
    // record stays there unused.
    o.baseColumnNameSet = m_pBaseColumn->currentIndex() >= 0;
    if (o.baseColumnNameSet)
        o.baseColumnName = ChosenBaseColumnName();
    // Gets the ticks of the first fill besides the list itself, so LoadControls must have run
    // before this.
    StoreCheckedColumns(m_pDataColumns, m_ShownDataColumns, &o.dataColumnIDsSet, &o.dataColumnIDs);
}

void CWinGraphFFTOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinGraphFFTOptionsDlg::accept()
{
    // The controls are written into m_Options before the check runs, so a declined OK has already
    // changed the record. Callers should take GetOptions as the result only after the dialog was
    // accepted.
    SaveControls();
    switch (RunGraphOptionsCheck(m_Check, m_Options, FFTOptionCheck::kAccepted)) {
    case FFTOptionCheck::kAccepted: break;
    case FFTOptionCheck::kNoBaseColumnDeclined: m_pBaseColumn->setFocus(); return;
    // Results other than the two above put the focus on the data column list and keep the dialog
    // open.
    default: m_pDataColumns->setFocus(); return;
    }
    GFFTGraphOptions& o = m_Options;
    // Reached only with an accepted record, so the check sees the limits as StoreLimits left them.
    // Only the flags are passed by address: a limit can lose its flag here, while its number stays
    // in the record.
    CWinAxisScaleControls::ForgetUnreadLimits(&o.frequencyMinimumSet, o.frequencyMinimum,
                                              &o.frequencyMaximumSet, o.frequencyMaximum);
    CWinAxisScaleControls::ForgetUnreadLimits(&o.magnitudeMinimumSet, o.magnitudeMinimum,
                                              &o.magnitudeMaximumSet, o.magnitudeMaximum);
    CWinSmartDialog::accept();
}
