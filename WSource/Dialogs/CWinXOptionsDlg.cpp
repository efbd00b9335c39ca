/*
 * Shows the x-axis options as soon as SetOptions is called and writes them back when OK is
 * pressed. The caller supplies the check that judges the stored options, so the dialog itself
 * holds no rules about valid limits; it only turns the check's answer into closing, staying open
 * or moving the focus. The scaling and limit fields are handled as one group by m_Scale.
 */
#include "WSource/Dialogs/CWinXOptionsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/XColumnCombo.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kXAxisOptions;
}  // namespace

CWinXOptionsDlg::CWinXOptionsDlg(QWidget* parent, GraphOptionsCheck<GXAxisOptions> check)
    : CWinSmartDialog(kTemplateID, parent), m_Check(std::move(check)),
      m_pColumn(NamedControl(new QComboBox(this), kColumnID)),
      m_Scale(this, {kScalingID, kLeftID, kRightID})
{
    setWindowTitle(tr("X Axis Options"));
    auto* group = new QGroupBox(tr("X-Axis:"), this);
    auto* form = new QFormLayout(group);
    form->addRow(m_pColumn);
    // Labels pair with the ids given to m_Scale by position: scaling, left, right. Changing one
    // order alone would put a label on the wrong field.
    m_Scale.AddRows(form, {tr("Scaling:"), tr("&Left:"), tr("&Right:")}, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
}

// Fills the controls at once, so the dialog needs no exec of its own; call it before showing the
// dialog.
void CWinXOptionsDlg::SetOptions(const GXAxisOptions& options)
{
    m_Options = options;
    LoadControls();
}

void CWinXOptionsDlg::LoadControls()
{
    FillXColumnCombo(m_pColumn, m_Options);
    m_Scale.Fill(m_Options.scalingSet, m_Options.scaling, m_Options.minimumSet, m_Options.minimum,
                 m_Options.maximumSet, m_Options.maximum);
}

void CWinXOptionsDlg::SaveControls()
{
    StoreXColumnCombo(m_pColumn, &m_Options);
    m_Scale.StoreScaling(&m_Options.scalingSet, &m_Options.scaling);
    m_Scale.StoreLimits(&m_Options.minimumSet, &m_Options.minimum, &m_Options.maximumSet,
                        &m_Options.maximum);
}

void CWinXOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinXOptionsDlg::accept()
{
    // The controls are stored first because the check reads m_Options and not the controls.
    SaveControls();
    switch (RunGraphOptionsCheck(m_Check, m_Options)) {
    case kOptionsProblemNone: break;
    case kOptionsProblemXLimitsEqual: m_Scale.FocusMinimum(); return;
    // Other problems keep the dialog open too, but leave the focus where it is.
    default: return;
    }
    // Reached only when the check finds no problem, so a refusal returns before the limits' set
    // flags are passed on here.
    CWinAxisScaleControls::ForgetUnreadLimits(&m_Options.minimumSet, m_Options.minimum,
                                              &m_Options.maximumSet, m_Options.maximum);
    CWinSmartDialog::accept();
}
