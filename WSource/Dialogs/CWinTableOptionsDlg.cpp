/*
 * Edits a record of table options in which each value travels with a set flag; a flag that is off
 * marks a value the edited tables do not share. The caller stores the record before exec, which
 * fills the controls from it. OK reads the controls into a copy, and the copy replaces the record
 * only when GUITable::ConfirmOptions does not hold it back. The column list takes its rows from
 * the children of the data world, looked up afresh at each fill.
 */
#include "WSource/Dialogs/CWinTableOptionsDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GHelp.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/PageObjects/GUITable.h"
#include "WSource/Dialogs/CWinFontChoice.h"
#include "WSource/Dialogs/CWinTriStateBox.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CWinDBListBox.h"

namespace {

// Gives an empty list when there is no application brain or no data world, so the column list then
// simply has no data sets to show.
std::vector<int> DataWorldChildIDs()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr || brain->GetDataWorld() == nullptr)
        return {};
    // Kept in a local so that begin and end below come from the same vector while the ids are
    // copied to int.
    const std::vector<int32_t> ids = brain->GetDataWorld()->GetChildIDs();
    return {ids.begin(), ids.end()};
}

}  // namespace

CWinTableOptionsDlg::CWinTableOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pColumns(NamedControl(new CWinDBListBox(this), 1478)),
      m_pBlackAndWhite(new CWinTriStateBox(tr("&Display Columns in Black and White"), 1364, this)),
      m_pFont(std::make_unique<CWinFontChoice>(1354, 1358, this)),
      m_pBold(new CWinTriStateBox(tr("Bold"), 1360, this)),
      m_pItalic(new CWinTriStateBox(tr("Italic"), 1362, this)),
      m_pAddNew(new CWinTriStateBox(tr("&Add New Data Sets and Columns To Table"), 1670, this))
{
    setWindowTitle(tr("Table Options"));
    auto* columns = new QGroupBox(tr("Displayed Columns:"), this);
    auto* columnsLayout = new QVBoxLayout(columns);
    columnsLayout->addWidget(m_pColumns, 1);
    columnsLayout->addWidget(m_pBlackAndWhite);

    auto* font = new QGroupBox(tr("Font:"), this);
    auto* fontGrid = new QGridLayout(font);
    fontGrid->addWidget(m_pFont->FontList(), 0, 0, 1, 2);
    fontGrid->addWidget(m_pFont->SizeList(), 1, 0);
    fontGrid->addWidget(m_pBold, 2, 0);
    fontGrid->addWidget(m_pItalic, 2, 1);
    fontGrid->setRowStretch(3, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(columns, 1);
    groups->addWidget(font);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addWidget(m_pAddNew);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));
}

// Defined here because the header only declares CWinFontChoice, and the unique_ptr needs the
// complete type to delete it.
CWinTableOptionsDlg::~CWinTableOptionsDlg() = default;

void CWinTableOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinTableOptionsDlg::exec()
{
    // The controls are filled here and not in the constructor, so SetOptions has to come before
    // exec to have an effect on what is shown.
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinTableOptionsDlg::InitControls()
{
    m_pFont->SetFont(m_Options.fontNameSet, m_Options.fontName);
    m_pFont->SetSize(m_Options.sizeSet, m_Options.size);
    m_pBold->SetTriState(m_Options.boldSet, m_Options.bold);
    m_pItalic->SetTriState(m_Options.italicSet, m_Options.italic);
    m_pBlackAndWhite->SetTriState(m_Options.blackAndWhiteSet, m_Options.blackAndWhite);
    FillColumnList();
    m_pAddNew->SetTriState(m_Options.addNewDataSet, m_Options.addNewData);
}

// Checks the stored columns and opens the data sets that hold them. With columns {12, 13, 20},
// where 12 and 13 belong to data set 5 and 20 to data set 7, checked becomes {12, 13, 20} and
// expanded {5, 7}.
void CWinTableOptionsDlg::FillColumnList()
{
    m_pColumns->SetDataSets(DataWorldChildIDs());
    m_pColumns->SetCheckMode(CWinDBListBox::kCheckDataObjects);
    std::vector<int> checked;
    std::vector<int> expanded;
    if (m_Options.columnsSet) {
        for (int id : m_Options.columns) {
            GStdObject* column = GetObjectPtrFromID(id);
            // A column that no longer exists is left out of the checked ids, so OK does not store
            // it again.
            if (column == nullptr)
                continue;
            checked.push_back(id);
            GStdObject* parent = column->GetParent();
            // The cast also fails for a null parent, so a column outside a data set is checked
            // without opening anything. The search keeps a data set with several columns from
            // being listed twice.
            if (dynamic_cast<GDataSet*>(parent) != nullptr &&
                std::find(expanded.begin(), expanded.end(), parent->GetID()) == expanded.end())
                expanded.push_back(parent->GetID());
        }
    }
    // With no checked column to point to a data set, as when the tables disagree, every data set
    // of the list opens so the user can see what there is to pick.
    if (expanded.empty())
        expanded = m_pColumns->GetDataSets();
    m_pColumns->SetExpandedIDs(expanded);
    m_pColumns->SetCheckedIDs(checked);
    m_pColumns->RebuildList();
}

// Leaves the columns unset when they were unset and the checks still match the record: with an
// empty stored list and nothing checked it returns early, while checking column 12 gives {12},
// which differs and becomes the set value.
void CWinTableOptionsDlg::ReadColumns(GTableOptions& options) const
{
    const std::vector<int> checked = m_pColumns->GetCheckedIDs();
    const std::vector<int> shown(options.columns.begin(), options.columns.end());
    if (!options.columnsSet && checked == shown)
        return;
    options.columnsSet = true;
    options.columns.assign(checked.begin(), checked.end());
}

void CWinTableOptionsDlg::accept()
{
    // Read into a copy, so a refused OK leaves the record as the controls were filled from.
    GTableOptions edited = m_Options;
    ReadColumns(edited);
    m_pFont->GetFont(&edited.fontNameSet, &edited.fontName);
    m_pFont->GetSize(&edited.sizeSet, &edited.size);
    m_pBold->GetTriState(&edited.boldSet, &edited.bold);
    m_pItalic->GetTriState(&edited.italicSet, &edited.italic);
    m_pBlackAndWhite->GetTriState(&edited.blackAndWhiteSet, &edited.blackAndWhite);
    m_pAddNew->GetTriState(&edited.addNewDataSet, &edited.addNewData);
    // True means the dialog has to stay open: m_Options is not yet assigned, and the focus goes to
    // the list where columns can be checked.
    if (GUITable::ConfirmOptions(edited)) {
        m_pColumns->setFocus();
        return;
    }
    m_Options = edited;
    CWinSmartDialog::accept();
}
