/*
 * Moves a data set choice between m_Choice and the page's controls. OnInitDialog fills the list,
 * OnSetActive loads the controls from m_Choice and OnKillActive stores them back, so GetChoice is
 * current only after the page has been left. SetHideNewDataSet has to come before OnInitDialog,
 * where the two controls for a new set are hidden.
 */
#include "WSource/Dialogs/CWinDataSetsDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/PlainText.h"

namespace {

constexpr int kInstructionID = 1616;
constexpr int kCreateNewID = 1377;

// Walks the children of the data world and keeps their order. Children that are no GDataSet fail
// the cast and are skipped, and without a brain or a data world the list is empty.
std::vector<int> NormalDataSetIDs()
{
    std::vector<int> ids;
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr || brain->GetDataWorld() == nullptr)
        return ids;
    for (GStdObject* child : brain->GetDataWorld()->GetChildren())
        if (const auto* set = dynamic_cast<const GDataSet*>(child); set && set->IsNormalDataSet())
            ids.push_back(child->GetID());
    return ids;
}

}  // namespace

CWinDataSetsDlg::CWinDataSetsDlg()
    : CWinSmartPropertyPage(kTemplateID), m_pList(NamedControl(new CWinDBListBox(this), kListID)),
      m_pInstruction(NamedControl(PlainText::Label(this), kInstructionID)),
      m_pCreateNew(NamedControl(
          new QCheckBox(tr("&Create a new Dataset and add the column to it"), this), kCreateNewID)),
      m_pNewName(NamedControl(new QLineEdit(this), kNewNameID))
{
    m_pInstruction->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pInstruction);
    layout->addWidget(m_pCreateNew);
    layout->addWidget(m_pNewName);
    // clicked comes from the user and not from setChecked, so OnSetActive has to apply the rule
    // itself after loading the box.
    connect(m_pCreateNew, &QCheckBox::clicked, this, [this] { ApplyEnableRule(); });
}

void CWinDataSetsDlg::OnInitDialog()
{
    CWinSmartPropertyPage::OnInitDialog();
    m_pList->SetDataSets(NormalDataSetIDs());
    m_pList->SetCheckMode(CWinDBListBox::kCheckDataSets);
    // The hidden controls are still loaded and read back, so the new-set fields of m_Choice pass
    // through the page unchanged.
    if (m_bHideNewDataSet) {
        m_pCreateNew->hide();
        m_pNewName->hide();
    }
}

bool CWinDataSetsDlg::OnSetActive()
{
    m_pList->SetCheckedIDs(m_Choice.m_DataSetIDs);
    m_pList->RebuildList();
    m_pCreateNew->setChecked(m_Choice.m_bCreateNewDataSet);
    m_pNewName->setText(ToQString(m_Choice.m_NewDataSetName));
    ApplyEnableRule();
    m_pInstruction->setText(
        ToQString(LoadResourceString(m_bHideNewDataSet ? GStringID::kInstructionExistingOnly
                                                       : GStringID::kInstructionWithNewSet)));
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinDataSetsDlg::OnKillActive()
{
    // The name is stored even while its edit is disabled, so it comes back when the user returns
    // to the page. The choice is stored before the base class gives its answer.
    m_Choice.m_DataSetIDs = m_pList->GetCheckedIDs();
    m_Choice.m_bCreateNewDataSet = m_pCreateNew->isChecked();
    m_Choice.m_NewDataSetName = ToStdString(m_pNewName->text());
    return CWinSmartPropertyPage::OnKillActive();
}

void CWinDataSetsDlg::ApplyEnableRule() { m_pNewName->setEnabled(m_pCreateNew->isChecked()); }
