/*
 * Runs the sheet around a single record, m_Data. SetDialogData has to come before the sheet is
 * shown, since it adds the pages and hands each one its part of the record. On OK, accept collects
 * the parts again and passes the whole to GColumn::ValidateDialogDefinition, whose code either
 * lets the sheet close or decides which page and control to show. GetDialogData then gives the
 * caller the collected record.
 */
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"

#include "GSource/Core/GHelp.h"
#include "GSource/Data/GColumn.h"
#include "WSource/Dialogs/CWinColumnOptionsPage.h"
#include "WSource/Dialogs/CWinDataSetsDlg.h"
#include "WSource/Dialogs/CWinManualColumnDefDlg.h"
#include "WSource/Dialogs/SheetFocus.h"

// Shared by all sheets of the process, so the page outlives the dialog object; 0 is Column
// Definition.
int CWinManualColumnMultiDlg::s_nLastPage = 0;

namespace {
constexpr int kDefinitionPage = 0;
// These indexes and the order of kHelpTopics follow the order of the AddPage calls in
// SetDialogData; index 2 exists only for a new column.
constexpr int kDataSetsPage = 2;
constexpr GHelpTopic kHelpTopics[] = {GHelpTopic::kColumnDefinition, GHelpTopic::kColumnOptionsTab,
                                      GHelpTopic::kColumnDataSets};

// The page-0 control that a refusal focuses; 0 for the codes handled otherwise.
int FocusedControlOf(int code)
{
    switch (code) {
    case kManualColumnNameRefused: return CWinManualColumnDefDlg::kNameID;
    case kManualColumnShortNameDeclined: return CWinManualColumnDefDlg::kShortNameID;
    case kManualColumnBadIncrement: return CWinManualColumnDefDlg::kIncrementID;
    case kManualColumnBadStart:
    case kManualColumnLargeSeriesDeclined: return CWinManualColumnDefDlg::kStartID;
    case kManualColumnBadEnd:
    case kManualColumnNoNamesToGenerate: return CWinManualColumnDefDlg::kEndID;
    default: return 0;
    }
}
}  // namespace

CWinManualColumnMultiDlg::CWinManualColumnMultiDlg(const std::string& caption)
    : CWinSmartPropertySheet(caption), m_pDefinitionPage(new CWinManualColumnDefDlg),
      m_pOptionsPage(new CWinColumnOptionsPage), m_pDataSetsPage(new CWinDataSetsDlg)
{
    // Until SetDialogData adds it, the sheet owns the Data Sets page through Qt's parent.
    m_pDataSetsPage->setParent(this);
    m_pDataSetsPage->hide();
}

void CWinManualColumnMultiDlg::SetDialogData(GManualColumnDialogData data)
{
    AddPage(m_pDefinitionPage, tr("Column Definition"));
    AddPage(m_pOptionsPage, tr("Options"));
    if (!data.m_bEditing)
        AddPage(m_pDataSetsPage, tr("Data Sets"));
    // The parameter is moved from here, so the lines below read m_Data instead.
    m_Data = std::move(data);
    // Kept apart because accept overwrites m_Data.m_Definition with what the page holds.
    m_OfferedName = m_Data.m_Definition.m_Name;
    m_OfferedShortName = m_Data.m_Definition.m_ShortName;
    m_pDefinitionPage->SetDefinition(m_Data.m_Definition);
    m_pOptionsPage->SetOptions(m_Data.m_Options);
    m_pDataSetsPage->SetChoice(m_Data.m_DataSetChoice);
    // After the pages have their records: showing a page fills it.
    if (m_Data.m_bEditing)
        SetActivePage(s_nLastPage);
}

void CWinManualColumnMultiDlg::OpenHelpTopic()
{
    const int page = GetActiveIndex();
    ShowHelp(page >= 0 && page < 3 ? kHelpTopics[page] : GHelpTopic::kHelpIntro);
}

void CWinManualColumnMultiDlg::accept()
{
    // The page on view may refuse to be left; m_Data is still untouched then and the sheet stays
    // open.
    if (CWinSmartPropertyPage* page = GetActivePage(); page != nullptr && !page->OnKillActive())
        return;
    m_Data.m_Definition = m_pDefinitionPage->GetDefinition();
    // The adjusted short name goes into m_Data only. After a refusal the next OK starts again from
    // the page's own definition.
    if (!m_Data.m_bEditing)
        m_Data.m_Definition.m_ShortName =
            GData::ShortNameFollowingName(m_OfferedName, m_OfferedShortName,
                                          m_Data.m_Definition.m_Name,
                                          m_Data.m_Definition.m_ShortName);
    m_Data.m_Options = m_pOptionsPage->GetOptions();
    if (!m_Data.m_bEditing)
        m_Data.m_DataSetChoice = m_pDataSetsPage->GetChoice();
    const int code = GColumn::ValidateDialogDefinition(m_Data);
    if (const int control = FocusedControlOf(code); control != 0) {
        FocusSheetControl(this, kDefinitionPage, control);
        return;
    }
    switch (code) {
    case kManualColumnAccepted: break;
    // The sheet stays open with generation switched off, so the user can press OK again without
    // it.
    case kManualColumnEraseDeclined:
        SetActivePage(kDefinitionPage);
        m_pDefinitionPage->CancelGeneration();
        return;
    case kManualColumnBadNewDataSetName:
        FocusSheetControl(this, kDataSetsPage, CWinDataSetsDlg::kNewNameID);
        return;
    case kManualColumnNoDataSet:
        FocusSheetControl(this, kDataSetsPage, CWinDataSetsDlg::kListID);
        return;
    // The one declined code that still closes the sheet: the record is changed here and control
    // goes on to the end.
    case kManualColumnPercentFromColumnDeclined: m_Data.m_Options.m_bErrorFixed = true; break;
    default: return;
    }
    // A new column never stores its page, so the remembered index cannot be that of the Data Sets
    // page, which an editing sheet lacks.
    if (m_Data.m_bEditing)
        s_nLastPage = GetActiveIndex();
    QDialog::accept();
}
