/*
 * Edits the y-axis traces, label, scaling and limits of a graph: SetOptions fills the controls,
 * and OK stores them and asks the caller's check before closing. Two pieces of state link filling
 * and storing: m_ShownTraces keeps what the trace list was filled with, and m_bLabelTyped records
 * whether the user edited the label.
 */
#include "WSource/Dialogs/CWinYOptionsDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/YTraceList.h"
#include "WSource/Shell/CWinDBListBox.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kYAxisOptions;
}  // namespace

CWinYOptionsDlg::CWinYOptionsDlg(QWidget* parent, GraphOptionsCheck<GYAxisOptions> check)
    : CWinSmartDialog(kTemplateID, parent), m_Check(std::move(check)),
      m_pTraces(NamedControl(new CWinDBListBox(this), kTracesID)),
      m_pLabel(NamedControl(new QLineEdit(this), kLabelID)),
      m_Scale(this, {kScalingID, kBottomID, kTopID})
{
    setWindowTitle(tr("Y Axis Options"));
    m_pTraces->SetCheckMode(CWinDBListBox::kCheckDataObjects);
    auto* group = new QGroupBox(tr("Y-Axis:"), this);
    auto* form = new QFormLayout(group);
    form->addRow(MakeBuddyLabel(tr("Y-Axis Traces:"), m_pTraces, this));
    form->addRow(m_pTraces);
    form->addRow(MakeBuddyLabel(tr("&Label:"), m_pLabel, this), m_pLabel);
    m_Scale.AddRows(form, {tr("Scaling:"), tr("&Bottom:"), tr("&Top:")}, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
    // textEdited fires for the user's edits but not for setText, so filling the label in
    // LoadControls does not count as typing.
    connect(m_pLabel, &QLineEdit::textEdited, this, [this] { m_bLabelTyped = true; });
}

void CWinYOptionsDlg::SetOptions(const GYAxisOptions& options)
{
    m_Options = options;
    LoadControls();
}

void CWinYOptionsDlg::LoadControls()
{
    // Graphs that disagree show every set open; a trace flag with no trace left, none.
    m_ShownTraces = FillYTraceList(m_pTraces, m_Options, !m_Options.tracesSet);
    // When the graphs have different labels, no text is put in, and the label stays unset until
    // the user types.
    if (m_Options.labelSet)
        m_pLabel->setText(ToQString(m_Options.label));
    m_Scale.Fill(m_Options.scalingSet, m_Options.scaling, m_Options.minimumSet, m_Options.minimum,
                 m_Options.maximumSet, m_Options.maximum);
}

void CWinYOptionsDlg::SaveControls()
{
    // The traces shown at filling go back in, so the list can be stored with reference to what the
    // user was offered.
    StoreYTraceList(m_pTraces, m_ShownTraces, &m_Options);
    m_Scale.StoreScaling(&m_Options.scalingSet, &m_Options.scaling);
    m_Scale.StoreLimits(&m_Options.minimumSet, &m_Options.minimum, &m_Options.maximumSet,
                        &m_Options.maximum);
    m_Options.label = ToStdString(m_pLabel->text());
    // The flag is only ever raised here. Typing "Force" over differing labels sets it for all of
    // them, and typing and then erasing stores an empty label as a deliberate choice; an untouched
    // box leaves labelSet as it was.
    if (m_bLabelTyped)
        m_Options.labelSet = true;
}

void CWinYOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinYOptionsDlg::accept()
{
    SaveControls();
    // Equal limits, say bottom and top both 5, lead back to the lower limit when the check reports
    // them as such; another problem just keeps the dialog open.
    switch (RunGraphOptionsCheck(m_Check, m_Options)) {
    case kOptionsProblemNone: break;
    case kOptionsProblemYLimitsEqual: m_Scale.FocusMinimum(); return;
    default: return;
    }
    CWinAxisScaleControls::ForgetUnreadLimits(&m_Options.minimumSet, m_Options.minimum,
                                              &m_Options.maximumSet, m_Options.maximum);
    CWinSmartDialog::accept();
}
