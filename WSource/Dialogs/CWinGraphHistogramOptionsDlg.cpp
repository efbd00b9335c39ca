/*
 * Builds the histogram sheet's graph page from two check boxes and the shared title and grid
 * controls. The page works on its own copy, m_Part: OnSetActive shows it and OnKillActive writes
 * the controls back. Whoever owns the page therefore sets the part before activation and reads it
 * after the page was left.
 */
#include "WSource/Dialogs/CWinGraphHistogramOptionsDlg.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/SmartCheckBoxClicks.h"
#include "WSource/Shell/CWinSmartCheckBox.h"

namespace {
// Positions follow the IDs struct, so 1856 is the major tick style and 1857 the minor one, each
// followed by its swatch and list.
const CWinGraphAppearanceControls::IDs kAppearanceIDs = {1849, 1851, 1852, 1856, 1858,
                                                         1860, 1857, 1859, 1861};
}  // namespace

CWinGraphHistogramOptionsDlg::CWinGraphHistogramOptionsDlg()
    : CWinSmartPropertyPage(kTemplateID),
      m_pLegend(NamedControl(new CWinSmartCheckBox(tr("Show &Legend"), this), kLegendID)),
      m_pAddNewData(NamedControl(new CWinSmartCheckBox(tr("&Add New Data Sets and Columns"), this),
                                 kAddNewDataID)),
      m_Appearance(this, kAppearanceIDs)
{
    ClearIndeterminateOnClick(m_pLegend);
    ClearIndeterminateOnClick(m_pAddNewData);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Appearance.TitleGroup());
    layout->addWidget(m_pLegend);
    auto* newData = new QGroupBox(tr("New Data:"), this);
    (new QVBoxLayout(newData))->addWidget(m_pAddNewData);
    layout->addWidget(newData);
    layout->addWidget(m_Appearance.GridGroup());
    layout->addStretch();
}

bool CWinGraphHistogramOptionsDlg::OnSetActive()
{
    m_pLegend->SetTriState(m_Part.showLegendSet, m_Part.showLegend);
    m_pAddNewData->SetTriState(m_Part.addNewDataSet, m_Part.addNewData);
    m_Appearance.Fill(m_Part);
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinGraphHistogramOptionsDlg::OnKillActive()
{
    // Both the set flag and the value are taken back, so a box left undecided can go back to the
    // record as not set.
    m_pLegend->GetTriState(&m_Part.showLegendSet, &m_Part.showLegend);
    m_pAddNewData->GetTriState(&m_Part.addNewDataSet, &m_Part.addNewData);
    m_Appearance.Store(&m_Part);
    return CWinSmartPropertyPage::OnKillActive();
}
