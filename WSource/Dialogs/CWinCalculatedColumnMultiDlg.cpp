/*
 * Hands one GCalcColumnDialogData record out to the sheet's pages and collects it back on OK. The
 * constructor only creates the pages; SetDialogData adds them and gives each its part of the
 * record, so it has to run before the sheet is shown. On OK, accept lets the active page leave,
 * gathers the parts into m_Data, tidies the expression and asks GCalcColumnSource for a verdict. A
 * refusal returns before QDialog::accept, which is what keeps the sheet open.
 */
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"

#include <utility>

#include "GSource/Core/GHelp.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GDataWorldExpressionChecks.h"
#include "WSource/Dialogs/CWinCalculatedColumnDefinitionDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsPage.h"
#include "WSource/Dialogs/CWinDataSetsDlg.h"
#include "WSource/Dialogs/SheetFocus.h"

int CWinCalculatedColumnMultiDlg::s_nLastPage = 0;

namespace {
constexpr int kDefinitionPage = 0;
constexpr int kDataSetsPage = 2;
constexpr GHelpTopic kHelpTopics[] = {GHelpTopic::kCalculatedColumnDefinition,
                                      GHelpTopic::kCalculatedColumnOptions,
                                      GHelpTopic::kCalculatedColumnDataSets};
}  // namespace

CWinCalculatedColumnMultiDlg::CWinCalculatedColumnMultiDlg(const std::string& caption)
    : CWinSmartPropertySheet(caption), m_pDefinitionPage(new CWinCalculatedColumnDefinitionDlg),
      m_pOptionsPage(new CWinColumnOptionsPage), m_pDataSetsPage(new CWinDataSetsDlg)
{
    // Until SetDialogData adds it, the sheet owns the Data Sets page through Qt's parent.
    m_pDataSetsPage->setParent(this);
    // Without this the page would show as a loose child of the sheet, and in an edit run it would
    // stay so, because it is never added there.
    m_pDataSetsPage->hide();
}

void CWinCalculatedColumnMultiDlg::SetDialogData(GCalcColumnDialogData data)
{
    AddPage(m_pDefinitionPage, tr("Column Definition"));
    AddPage(m_pOptionsPage, tr("Options"));
    // The flag is read from data here because data is moved from just below; later tests use
    // m_Data.
    if (!data.m_bEditingExisting)
        AddPage(m_pDataSetsPage, tr("Data Sets"));
    m_Data = std::move(data);
    m_OfferedDefinition = m_Data.m_Definition;
    m_pDefinitionPage->SetDefinition(m_Data.m_Definition);
    m_pOptionsPage->SetOptions(m_Data.m_Options);
    if (!m_Data.m_bEditingExisting) {
        m_pDataSetsPage->SetChoice(m_Data.m_Definition.m_DataSetChoice);
        m_pDataSetsPage->SetHideNewDataSet(true);
    }
    // After the pages have their records: showing a page fills it.
    if (m_Data.m_bEditingExisting)
        SetActivePage(s_nLastPage);
}

void CWinCalculatedColumnMultiDlg::OpenHelpTopic()
{
    const int page = GetActiveIndex();
    ShowHelp(page >= 0 && page < 3 ? kHelpTopics[page] : GHelpTopic::kHelpIntro);
}

void CWinCalculatedColumnMultiDlg::accept()
{
    if (CWinSmartPropertyPage* page = GetActivePage(); page != nullptr && !page->OnKillActive())
        return;
    GCalcColumnDefinition edited = m_pDefinitionPage->GetDefinition();
    GCalcColumnSource::LetShortNameFollowName(m_OfferedDefinition, &edited);
    // m_Data takes the edits even if the check below refuses them. m_OfferedDefinition stays as
    // given, so the next OK still compares the short name with the original.
    m_Data.m_Definition = std::move(edited);
    m_Data.m_Options = m_pOptionsPage->GetOptions();
    // An edit run never gives the Data Sets page a choice, so the one already in the definition is
    // kept.
    if (!m_Data.m_bEditingExisting)
        m_Data.m_Definition.m_DataSetChoice = m_pDataSetsPage->GetChoice();
    NormalizeColumnExpression(m_Data.m_Definition.m_Expression);
    switch (GCalcColumnSource::ValidateDialogDefinition(m_Data)) {
    case GCalcColumnSource::kAccepted: break;
    case GCalcColumnSource::kBadColumnName:
        FocusSheetControl(this, kDefinitionPage, CWinCalculatedColumnDefinitionDlg::kNameID);
        return;
    case GCalcColumnSource::kShortNameRefused:
        FocusSheetControl(this, kDefinitionPage, CWinCalculatedColumnDefinitionDlg::kShortNameID);
        return;
    case GCalcColumnSource::kBadExpression:
        FocusSheetControl(this, kDefinitionPage, CWinCalculatedColumnDefinitionDlg::kExpressionID);
        return;
    case GCalcColumnSource::kBadNewDataSetName:
        FocusSheetControl(this, kDataSetsPage, CWinDataSetsDlg::kNewNameID);
        return;
    case GCalcColumnSource::kNoDataSet:
        FocusSheetControl(this, kDataSetsPage, CWinDataSetsDlg::kListID);
        return;
    // This verdict does not hold the sheet open: the errors become fixed amounts and the OK goes
    // on.
    case GCalcColumnSource::kPercentErrorsRefused: m_Data.m_Options.m_bErrorFixed = true; break;
    default: return;
    }
    if (m_Data.m_bEditingExisting)
        s_nLastPage = GetActiveIndex();
    QDialog::accept();
}
