// Every dialog of the walk opens with the title its row of WSource/Shell/CWinDialogTable.inc
// names, the name by which the tests know it and its help places; but for the two whose title
// is not that name: the sort dialog names the data set it sorts, and Delta has no title.
#include <QDialog>

#include <map>
#include <memory>
#include <string>

#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Dialogs/EveryDialog.h"
#include "tests/support/FakeSerialLines.h"

namespace {

class DialogTitlesTest : public DialogsFixture {
protected:
    FakeSerialLines m_Ports;
};

TEST_F(DialogTitlesTest, EveryDialogOpensWithTheTitleItsRowNames)
{
    // The row's name and the title its dialog opens with, where they differ.
    const std::map<std::string, std::string> otherTitles = {
        {"Sort Data Set", "Sort Run 1"},  // the walk's record sorts Run 1
        {"Delta", ""},
    };
    for (const DialogMaker& maker : EveryDialog()) {
        std::unique_ptr<QDialog> dialog = maker.m_Make();
        const auto other = otherTitles.find(maker.m_Name);
        EXPECT_EQ(dialog->windowTitle().toStdString(),
                  other == otherTitles.end() ? maker.m_Name : other->second);
    }
}

}  // namespace
