/*
 * Moves the axis options between m_Part and the page's controls as the page is entered and left.
 * Edits reach m_Part when the page is left, except labelSet, which is set as soon as the user
 * types. The x column drives the y list: loading and later picks both offer y columns for the x
 * column on show. The vector that FillYTraceList returns on loading is kept in m_ShownTraces,
 * because StoreYTraceList needs it to store the list.
 */
#include "WSource/Dialogs/CWinCartesianAxisOptionsDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/GraphColumnLists.h"
#include "WSource/Dialogs/XColumnCombo.h"
#include "WSource/Dialogs/YTraceList.h"
#include "WSource/Shell/CWinDBListBox.h"

CWinCartesianAxisOptionsDlg::CWinCartesianAxisOptionsDlg()
    : CWinSmartPropertyPage(kTemplateID), m_pXColumn(NamedControl(new QComboBox(this), kXColumnID)),
      m_XScale(this, {kXScalingID, kLeftID, kRightID}),
      m_pYColumns(NamedControl(new CWinDBListBox(this), kYColumnsID)),
      m_YScale(this, {kYScalingID, kBottomID, kTopID}),
      m_pLabel(NamedControl(new QLineEdit(this), kLabelID))
{
    m_pYColumns->SetCheckMode(CWinDBListBox::kCheckDataObjects);
    auto* xGroup = new QGroupBox(tr("X-Axis:"), this);
    auto* xForm = new QFormLayout(xGroup);
    xForm->addRow(m_pXColumn);
    m_XScale.AddRows(xForm, {tr("&Scaling:"), tr("&Left:"), tr("&Right:")}, this);

    auto* yGroup = new QGroupBox(tr("Y-Axis:"), this);
    auto* yForm = new QFormLayout(yGroup);
    yForm->addRow(MakeBuddyLabel(tr("Y-Axis Columns:"), m_pYColumns, this));
    yForm->addRow(m_pYColumns);
    yForm->addRow(MakeBuddyLabel(tr("L&abel:"), m_pLabel, this), m_pLabel);
    m_YScale.AddRows(yForm, {tr("S&caling:"), tr("&Bottom:"), tr("&Top:")}, this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(xGroup, 0, Qt::AlignTop);
    layout->addWidget(yGroup, 1);
    connect(m_pXColumn, &QComboBox::currentIndexChanged, this, [this] { OnXColumnChanged(); });
    // textEdited fires for typing but not for setText, so loading a label does not mark it as set
    // by the user.
    connect(m_pLabel, &QLineEdit::textEdited, this, [this] { m_Part.y.labelSet = true; });
}

bool CWinCartesianAxisOptionsDlg::OnSetActive()
{
    LoadControls();
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinCartesianAxisOptionsDlg::OnKillActive()
{
    SaveControls();
    return CWinSmartPropertyPage::OnKillActive();
}

void CWinCartesianAxisOptionsDlg::LoadControls()
{
    const GXAxisOptions& x = m_Part.x;
    const GYAxisOptions& y = m_Part.y;
    // currentIndexChanged also fires for changes made by code. The flag stops OnXColumnChanged
    // from rebuilding the y list while the combo is still being filled.
    m_bLoading = true;
    FillXColumnCombo(m_pXColumn, x);
    m_bLoading = false;
    m_XScale.Fill(x.scalingSet, x.scaling, x.minimumSet, x.minimum, x.maximumSet, x.maximum);
    // The y columns suit the x column shown, which may differ from the graphs' own.
    GYAxisOptions shown = y;
    // Only the local copy gets the name on show; m_Part.y keeps its own x column name.
    shown.xColumnName = ToStdString(m_pXColumn->currentText());
    m_ShownTraces = FillYTraceList(m_pYColumns, shown, true);
    m_YScale.Fill(y.scalingSet, y.scaling, y.minimumSet, y.minimum, y.maximumSet, y.maximum);
    if (y.labelSet)
        m_pLabel->setText(ToQString(y.label));
}

void CWinCartesianAxisOptionsDlg::OnXColumnChanged()
{
    if (m_bLoading)
        return;
    // The list gets its new data sets before the rebuild, which would otherwise work from those of
    // the previous x column.
    m_pYColumns->SetDataSets(DataSetsForColumnName(ToStdString(m_pXColumn->currentText())));
    m_pYColumns->RebuildList();
}

void CWinCartesianAxisOptionsDlg::SaveControls()
{
    GXAxisOptions& x = m_Part.x;
    GYAxisOptions& y = m_Part.y;
    StoreXColumnCombo(m_pXColumn, &x);
    m_XScale.StoreScaling(&x.scalingSet, &x.scaling);
    m_XScale.StoreLimits(&x.minimumSet, &x.minimum, &x.maximumSet, &x.maximum);
    StoreYTraceList(m_pYColumns, m_ShownTraces, &y);
    m_YScale.StoreScaling(&y.scalingSet, &y.scaling);
    m_YScale.StoreLimits(&y.minimumSet, &y.minimum, &y.maximumSet, &y.maximum);
    // The text is stored whether or not labelSet is true; the flag alone tells a set label from an
    // unset one.
    y.label = ToStdString(m_pLabel->text());
}
