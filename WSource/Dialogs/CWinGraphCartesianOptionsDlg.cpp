/*
 * Builds one property page whose check boxes are driven by a table: each entry of m_Switches ties
 * a box to two members of the graph part, a set flag and a value. OnSetActive copies m_Part into
 * those boxes and into the shared title and grid controls, and OnKillActive copies them back.
 * Between the two calls the controls are ahead of m_Part, so the part is current only once the
 * page has been left.
 */
#include "WSource/Dialogs/CWinGraphCartesianOptionsDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/SmartCheckBoxClicks.h"
#include "WSource/Shell/CWinSmartCheckBox.h"

namespace {

// The order is that of the IDs struct: edit, swatch and list of the title, then style, swatch and
// list of the major ticks, then of the minor ones. So 1317 is the major style and 1321 the minor
// one.
const CWinGraphAppearanceControls::IDs kAppearanceIDs = {1289, 1702, 1293, 1317, 1698,
                                                         1324, 1321, 1700, 1327};

QGroupBox* GroupOf(const QString& title, std::initializer_list<QWidget*> boxes, QWidget* owner)
{
    auto* group = new QGroupBox(title, owner);
    auto* column = new QVBoxLayout(group);
    for (QWidget* box : boxes)
        column->addWidget(box);
    // The stretch takes the spare height, so the two boxes of "Examine:" stay at the top beside
    // the six of "Appearance:".
    column->addStretch();
    return group;
}

}  // namespace

CWinGraphCartesianOptionsDlg::CWinGraphCartesianOptionsDlg()
    : CWinSmartPropertyPage(kTemplateID), m_Appearance(this, kAppearanceIDs)
{
    using P = GCartesianGraphPart;
    auto* yErrors =
        AddSwitch(kYErrorBarsID, tr("&Y Error Bars"), &P::showYErrorBarsSet, &P::showYErrorBars);
    auto* xErrors =
        AddSwitch(kXErrorBarsID, tr("&X Error Bars"), &P::showXErrorBarsSet, &P::showXErrorBars);
    auto* protectors = AddSwitch(kPointProtectorsID, tr("&Point Protectors"),
                                 &P::showPointProtectorsSet, &P::showPointProtectors);
    auto* lines =
        AddSwitch(kConnectLinesID, tr("&Connect Lines"), &P::connectLinesSet, &P::connectLines);
    auto* bars = AddSwitch(kBarGraphID, tr("Bar &Graph"), &P::barGraphSet, &P::barGraph);
    auto* interpolate =
        AddSwitch(kInterpolateID, tr("&Interpolate"), &P::interpolateSet, &P::interpolate);
    auto* mouse = AddSwitch(kMousePositionID, tr("&Mouse Position and Delta"),
                            &P::showCursorStatusSet, &P::showCursorStatus);
    auto* legend = AddSwitch(kLegendID, tr("&Legend"), &P::showLegendSet, &P::showLegend);
    auto* addNew = AddSwitch(kAddNewDataID, tr("&Add New Data Sets and Columns"), &P::addNewDataSet,
                             &P::addNewData);
    // Qt emits clicked for a user's press but not for setCheckState, so showing a record with bars
    // on does not by itself switch the lines off.
    connect(bars, &QCheckBox::clicked, this,
            [this, bars] { OnBarGraphClicked(bars->isChecked()); });

    auto* note = new QLabel(tr("Note:  Error bar calculations and Point Protector styles are set "
                               "in the Column Options dialog for each column."),
                            this);
    note->setWordWrap(true);
    auto* switches = new QHBoxLayout;
    switches->addWidget(GroupOf(tr("Examine:"), {mouse, interpolate}, this));
    switches->addWidget(
        GroupOf(tr("Appearance:"), {yErrors, xErrors, protectors, lines, bars, legend}, this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Appearance.TitleGroup());
    layout->addLayout(switches);
    layout->addWidget(note);
    layout->addWidget(GroupOf(tr("New Data:"), {addNew}, this));
    layout->addWidget(m_Appearance.GridGroup());
}

CWinSmartCheckBox* CWinGraphCartesianOptionsDlg::AddSwitch(int id, const QString& text,
                                                           bool GCartesianGraphPart::*set,
                                                           bool GCartesianGraphPart::*value)
{
    auto* box = NamedControl(new CWinSmartCheckBox(text, this), id);
    ClearIndeterminateOnClick(box);
    // A box without an entry here would be neither filled on entering nor stored on leaving.
    m_Switches.push_back({set, value, box});
    return box;
}

void CWinGraphCartesianOptionsDlg::OnBarGraphClicked(bool checked)
{
    // Bars replace the lines and the point marks.
    if (!checked)
        return;
    for (const Switch& each : m_Switches) {
        // The object name has to hold the control's number. A name that is no number gives 0,
        // which matches neither id.
        const int id = each.box->objectName().toInt();
        // Both boxes go to a definite off, not to the undecided state. Clearing the bar box later
        // does not bring them back, because the early return leaves them alone.
        if (id == kConnectLinesID || id == kPointProtectorsID)
            each.box->SetTriState(true, false);
    }
}

bool CWinGraphCartesianOptionsDlg::OnSetActive()
{
    for (const Switch& each : m_Switches)
        each.box->SetTriState(m_Part.*each.set, m_Part.*each.value);
    m_Appearance.Fill(m_Part);
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinGraphCartesianOptionsDlg::OnKillActive()
{
    // The controls are stored before the base class answers, so m_Part is up to date even when the
    // base refuses to leave the page.
    for (const Switch& each : m_Switches)
        each.box->GetTriState(&(m_Part.*each.set), &(m_Part.*each.value));
    m_Appearance.Store(&m_Part);
    return CWinSmartPropertyPage::OnKillActive();
}
