// Every dialog is named by a template number that no other dialog or sheet page has, and names
// each of its controls by a number that no other control of the same window has: code and tests
// find a control by its number, and a second one of the same number would never be found.
#include <QTabWidget>
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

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
    // The template number, the class of the dialog or sheet page that has it and where it was
    // seen: two sheets may share a page of one class.
    std::map<int, std::pair<std::string, std::string>> templates;
    for (const DialogMaker& maker : EveryDialog()) {
        std::unique_ptr<QDialog> dialog = maker.m_Make();
        auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog.get());
        for (int page = 0; sheet != nullptr && page < maker.m_nPages; ++page)
            sheet->SetActivePage(page);  // makes each page's controls
        std::vector<std::pair<const QWidget*, std::string>> holders = {
            {dialog.get(), maker.m_Name}};
        for (int page = 0; sheet != nullptr && page < sheet->GetTabs()->count(); ++page)
            holders.emplace_back(sheet->GetTabs()->widget(page),
                                 maker.m_Name + ", page " + std::to_string(page));
        for (const auto& [holder, where] : holders) {
            const int number = ControlNumberOf(holder);
            if (number == 0)
                continue;
            const std::string holderClass = typeid(*holder).name();
            const auto [other, isNew] = templates.try_emplace(number, holderClass, where);
            EXPECT_TRUE(isNew || other->second.first == holderClass)
                << where << " has the template number of " << other->second.second;
        }
        EXPECT_EQ(NumbersNamingTwoControls(dialog.get()), std::set<int>{}) << maker.m_Name;
    }
}

}  // namespace
