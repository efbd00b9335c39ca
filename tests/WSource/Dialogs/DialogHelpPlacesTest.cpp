// The Help button of every dialog, and of every page of every sheet, opens the help page about
// that dialog, at the section about it when it has no page of its own; the page and the section
// are there, and the page's title names what it is about.
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <map>

#include "GSource/Core/GHelp.h"
#include "WSource/Shell/CWinSmartDialog.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Dialogs/EveryDialog.h"
#include "tests/support/FakeHelpViewer.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/HelpPageReader.h"

namespace {

// Where Help goes: the page, "#" and the section when there is one, and the page's title; an
// empty place for a dialog without a Help button.
struct HelpPlace {
    std::string m_Place;
    std::string m_Title;
};

// Per dialog, one place per page of a sheet: the help places of WSource/Shell/CWinDialogTable.inc.
const std::map<std::string, std::vector<HelpPlace>>& ExpectedPlaces()
{
#define TABULIX_SHELL_ONLY_DIALOG(dialog, title, filling, record, ...) {title, {__VA_ARGS__}},
#define TABULIX_SHELL_DIALOG(row, dialog, title, filling, record, ...)                             \
    TABULIX_SHELL_ONLY_DIALOG(dialog, title, filling, record, __VA_ARGS__)
    static const std::map<std::string, std::vector<HelpPlace>> places = {
#include "WSource/Shell/CWinDialogTable.inc"
    };
#undef TABULIX_SHELL_DIALOG
#undef TABULIX_SHELL_ONLY_DIALOG
    return places;
}

class DialogHelpPlacesTest : public DialogsFixture {
protected:
    // Clicks the window's Help button; answers the place it asked for ("" when it has none).
    std::string ClickHelp(QWidget* window)
    {
        auto* button =
            window->findChild<QPushButton*>(QString::number(CWinSmartDialog::kHelpButtonID));
        if (button == nullptr || !button->isVisibleTo(window))
            return {};
        FakeHelpViewer viewer;
        viewer.ShowEveryPage();
        button->click();
        if (viewer.PageRequests().size() != 1)
            return "asked " + std::to_string(viewer.PageRequests().size()) + " times";
        const std::string& request = viewer.PageRequests().front();
        return request.substr(request.find("/Help/") + 6);
    }

    void ExpectPlace(const std::string& asked, const HelpPlace& expected, const std::string& where)
    {
        EXPECT_EQ(asked, expected.m_Place) << where;
        if (expected.m_Place.empty())
            return;
        const std::string page = expected.m_Place.substr(0, expected.m_Place.find('#'));
        const HelpPage read = ReadHelpPage(InstalledHelpFolder() + "/" + page);
        EXPECT_EQ(read.m_Error, "") << where;
        EXPECT_EQ(read.m_Title.substr(0, read.m_Title.find(" \u2013 ")), expected.m_Title) << where;
        if (const auto hash = expected.m_Place.find('#'); hash != std::string::npos) {
            const std::string section = expected.m_Place.substr(hash + 1);
            EXPECT_EQ(std::count(read.m_IDs.begin(), read.m_IDs.end(), section), 1) << where;
        }
    }

    FakeSerialLines m_Ports;
};

TEST_F(DialogHelpPlacesTest, EveryHelpButtonOpensThePageAboutItsDialog)
{
    const auto& expected = ExpectedPlaces();
    std::size_t checked = 0;
    for (const DialogMaker& maker : EveryDialog()) {
        const auto places = expected.find(maker.m_Name);
        ASSERT_NE(places, expected.end()) << maker.m_Name << " has no expected help place";
        ++checked;
        std::unique_ptr<QDialog> dialog = maker.m_Make();
        if (maker.m_nPages == 0) {
            EXPECT_EQ(places->second.size(), 1u) << maker.m_Name << ": a dialog has one place";
            ExpectPlace(ClickHelp(dialog.get()), places->second.front(), maker.m_Name);
            continue;
        }
        auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog.get());
        ASSERT_NE(sheet, nullptr) << maker.m_Name;
        ASSERT_EQ(places->second.size(), static_cast<std::size_t>(maker.m_nPages));
        ASSERT_EQ(sheet->GetTabs()->count(), maker.m_nPages) << maker.m_Name;
        for (int page = 0; page < maker.m_nPages; ++page) {
            sheet->SetActivePage(page);
            ExpectPlace(ClickHelp(sheet), places->second[page],
                        maker.m_Name + ", page " + std::to_string(page));
        }
    }
    EXPECT_EQ(checked, expected.size());
}

}  // namespace
