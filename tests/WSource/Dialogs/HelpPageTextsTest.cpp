// The control texts a help page quotes (its <span class="ui"> texts) are texts of the dialog it
// describes, so renaming a control without mending its page fails here.

#include <functional>
#include <memory>
#include <set>

#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinRecordUndoFailedDlg.h"
#include "WSource/Dialogs/CWinTIImportDlg.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "tests/WSource/Dialogs/DialogTexts.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/HelpPageReader.h"

namespace {

// The texts of a sheet with each of its pages entered in turn (pages fill their lists then).
std::set<std::string> SheetTexts(CWinSmartPropertySheet& sheet, int pages)
{
    std::set<std::string> texts;
    sheet.show();
    for (int page = 0; page < pages; ++page) {
        sheet.SetActivePage(page);
        sheet.EnterCurrentPage();
        CollectTexts(sheet, texts);
    }
    return texts;
}

struct PageCase {
    const char* page;
    std::function<std::set<std::string>()> dialogTexts;
};

class HelpPageTextsTest : public DialogsFixture {};

TEST_F(HelpPageTextsTest, QuotedControlTextsAreTheDialogsOwn)
{
    const PageCase cases[] = {
        {"ColumnDefinitionTab.html",
         [] {
             CWinManualColumnMultiDlg sheet("New Manual Column");
             sheet.SetDialogData(GManualColumnDialogData{});
             return SheetTexts(sheet, 3);
         }},
        {"ColumnDefTab.html",
         [] {
             CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
             sheet.SetDialogData(GCalcColumnDialogData{});
             return SheetTexts(sheet, 3);
         }},
        {"ColumnOptions.html",
         [] {
             CWinColumnOptionsDlg dialog(nullptr);
             return DialogTexts(dialog);
         }},
        // The page also tells the low-memory warning, which shares its help topic.
        {"UserPreferences.html",
         [] {
             CWinApplicationPreferencesDlg dialog(nullptr);
             dialog.InitControls();
             CWinRecordUndoFailedDlg warning(nullptr);
             std::set<std::string> texts = DialogTexts(dialog);
             texts.merge(DialogTexts(warning));
             return texts;
         }},
        {"TIGraphingCalc.html",
         [] {
             CWinTIImportDlg dialog(nullptr);
             return DialogTexts(dialog);
         }},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.page);
        const HelpPage page = ReadHelpPage(InstalledHelpFolder() + "/" + c.page);
        ASSERT_EQ(page.m_Error, "");
        EXPECT_GE(page.m_ControlTexts.size(), 5u);
        const std::set<std::string> texts = c.dialogTexts();
        for (const std::string& quoted : page.m_ControlTexts)
            EXPECT_TRUE(texts.count(quoted) == 1) << "\"" << quoted << "\"";
    }
}

}  // namespace
