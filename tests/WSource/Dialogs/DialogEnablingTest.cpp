// The controls that belong to a check box are enabled exactly while it is checked (or, for
// Automatic Delta, while it is not), together with their labels, whatever the user clicked
// before: an empty edit looks the same enabled or not, so its label must show which it is.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include <functional>
#include <memory>

#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinDeltaDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

template <class Dialog>
std::function<std::unique_ptr<QDialog>()> Opened()
{
    return [] {
        auto dialog = std::make_unique<Dialog>(nullptr);
        dialog->InitControls();
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

std::unique_ptr<QDialog> ManualColumnSheetOnPage(int page)
{
    auto sheet = std::make_unique<CWinManualColumnMultiDlg>("New Manual Column");
    sheet->SetDialogData(GManualColumnDialogData{});
    sheet->SetActivePage(page);
    sheet->EnterCurrentPage();
    return sheet;
}

struct FollowCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> open;
    std::vector<int> clickedFirst;  // what the user clicks before the box
    int box;
    std::vector<int> followers;
    bool enabledWhenChecked = true;
};

class DialogEnablingTest : public DialogsFixture {
protected:
    // Each follower, and the label that names it, enabled as the box says.
    static void ExpectFollowers(QDialog* dialog, const FollowCase& c, const std::string& when)
    {
        // A box that shows no decision (several columns that differ) counts as unchecked.
        const bool checked = Control<QCheckBox>(dialog, c.box)->checkState() == Qt::Checked;
        const bool enabled = checked == c.enabledWhenChecked;
        for (int id : c.followers) {
            auto* follower = Control<QWidget>(dialog, id);
            ASSERT_NE(follower, nullptr);
            EXPECT_EQ(follower->isEnabled(), enabled) << c.name << ", " << id << " " << when;
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->buddy() == follower) {
                    EXPECT_EQ(label->isEnabled(), enabled)
                        << c.name << ", label " << label->text().toStdString() << " " << when;
                }
            }
        }
    }
};

TEST_F(DialogEnablingTest, ControlsFollowTheirCheckBoxWhateverWasClickedBefore)
{
    const std::vector<int> graphPaper = {1718, 1713, 1706};
    const FollowCase cases[] = {
        {"Printing Options",
         Opened<CWinPrintOptionsDlg>(),
         {},
         1773,
         {1770, 1771, 1772, 1774, 1775}},
        {"Page Options", Opened<CWinPageOptionsDlg>(), {}, 1342, {1716, 1719, 1344}},
        {"Add Page", Opened<CWinAddNewPageDlg>(), {}, 1703, graphPaper},
        {"Add Page, Blank", Opened<CWinAddNewPageDlg>(), {1690}, 1703, graphPaper},
        {"Add Page, New Data Set and Graph", Opened<CWinAddNewPageDlg>(), {1692}, 1703, graphPaper},
        {"Add Page, copy then Blank", Opened<CWinAddNewPageDlg>(), {1694, 1690}, 1703, graphPaper},
        {"Preferences",
         Opened<CWinApplicationPreferencesDlg>(),
         {},
         1606,
         {1608, 1611, 1617, 1619}},
        {"Delta", Opened<CWinDeltaDlg>(), {}, 1819, {1818}, false},
        {"Column Options",
         [] {
             auto dialog = std::make_unique<CWinColumnOptionsDlg>(nullptr);
             dialog->SetOptions(GColumnOptions{});
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         {},
         1647,
         {1422, 1424, 1426, 1430}},
        {"Manual column",
         [] { return ManualColumnSheetOnPage(0); },
         {},
         1352,
         {1582, 1585, 1588, 1593, 1347, 1339, 1351}},
        {"Data Sets page", [] { return ManualColumnSheetOnPage(2); }, {}, 1377, {1378}},
    };
    for (const FollowCase& c : cases) {
        std::unique_ptr<QDialog> dialog = c.open();
        for (int id : c.clickedFirst)
            Control<QAbstractButton>(dialog.get(), id)->click();
        ExpectFollowers(dialog.get(), c, "as opened");
        auto* box = Control<QAbstractButton>(dialog.get(), c.box);
        box->click();
        ExpectFollowers(dialog.get(), c, "after one click");
        box->click();
        ExpectFollowers(dialog.get(), c, "after two clicks");
    }
}

}  // namespace
