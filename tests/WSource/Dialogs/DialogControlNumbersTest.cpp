// Every dialog is named by a template number that no other dialog or sheet page has, and names
// each of its controls by a number that no other control of the same window has: code and tests
// find a control by its number, and a second one of the same number would never be found.
#include <QWidget>

#include <map>
#include <set>

#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Dialogs/EveryDialog.h"
#include "tests/support/FakeSerialLines.h"

namespace {

// The number a widget is named by, or 0 for a widget without one.
int ControlNumberOf(const QWidget* widget)
{
    bool isNumber = false;
    const int number = widget->objectName().toInt(&isNumber);
    return isNumber ? number : 0;
}

// The numbers that name more than one widget of the window, the window's own included.
std::set<int> NumbersNamingTwoControls(const QWidget* window)
{
    std::map<int, int> uses;
    ++uses[ControlNumberOf(window)];
    for (const QWidget* control : window->findChildren<QWidget*>())
        ++uses[ControlNumberOf(control)];
    uses.erase(0);
    std::set<int> twice;
    for (const auto& [number, count] : uses) {
        if (count > 1)
            twice.insert(number);
    }
    return twice;
}

class DialogControlNumbersTest : public DialogsFixture {
protected:
    FakeSerialLines m_Ports;
};

TEST_F(DialogControlNumbersTest, EveryDialogHasATemplateNumberOfItsOwnAndEachControlOneOfItsOwn)
{
    std::map<int, std::string> templates;  // the template number and the dialog that has it
    for (const DialogMaker& maker : EveryDialog()) {
        std::unique_ptr<QDialog> dialog = maker.m_Make();
        auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog.get());
        for (int page = 0; sheet != nullptr && page < maker.m_nPages; ++page)
            sheet->SetActivePage(page);  // makes each page's controls
        const int number = ControlNumberOf(dialog.get());
        if (number != 0) {
            const auto [other, isNew] = templates.emplace(number, maker.m_Name);
            EXPECT_TRUE(isNew) << maker.m_Name << " has the template number of " << other->second;
        }
        EXPECT_EQ(NumbersNamingTwoControls(dialog.get()), std::set<int>{}) << maker.m_Name;
    }
}

}  // namespace
