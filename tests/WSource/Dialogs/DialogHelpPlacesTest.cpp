// The Help button of every dialog, and of every page of every sheet, opens the help page about
// that dialog, at the section about it when it has no page of its own; the page and the section
// are there, and the page's title names what it is about.
#include <QPushButton>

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

// Per dialog, one place per page of a sheet.
const std::map<std::string, std::vector<HelpPlace>>& ExpectedPlaces()
{
    static const std::map<std::string, std::vector<HelpPlace>> places = {
        {"New Calculated Column",
         {{"ColumnDefTab.html", "Column Definition of a calculated column"},
          {"OptsTab.html", "Options page of a calculated column"},
          {"DataSetTab.html", "Data Sets page of a calculated column"}}},
        {"New Manual Column",
         {{"ColumnDefinitionTab.html", "Column Definition of a manual column"},
          {"OptionsTab.html", "Options page of a manual column"},
          {"DataSetsTab.html", "Data Sets page of a manual column"}}},
        {"Options", {{"ColumnOptions.html", "Column Options"}}},
        {"New Dataset", {{"NewDatasetName.html", "New data set names"}}},
        {"Data Set Options", {{"DataSetOptions.html", "Data Set Options"}}},
        {"Sort Data Set", {{"SortDataSet.html", "Sort Data Set"}}},
        {"Select One Column", {{"", ""}}},
        {"Select One Or More Columns", {{"", ""}}},
        {"Table Options", {{"TableOptions.html", "Table Options"}}},
        {"Text Options", {{"TextOptions.html", "Text Options"}}},
        {"Oval Options", {{"OvalOptions.html", "Oval Options"}}},
        {"Graph Options",
         {{"CartGraphOptionsTab.html", "Graph Options: the Graph Options page"},
          {"XY-OptionsTab.html", "Graph Options: the Axes Options page"}}},
        {"Histogram Graph Options",
         {{"Histogram.html#graphpage", "Histogram graphs"},
          {"Histogram.html#axespage", "Histogram graphs"}}},
        {"FFT Graph Options", {{"FFTGraph.html", "FFT Graph Options"}}},
        {"X Axis Options", {{"X-AxisOptions.html", "X Axis Options"}}},
        {"Y Axis Options", {{"Y-AxisOptions.html", "Y Axis Options"}}},
        {"Curve Fit", {{"CurveFit.html", "Curve Fit"}}},
        {"Delta", {{"CurveFit.html#delta", "Curve Fit"}}},
        {"User Defined Function", {{"CurveFit.html#define", "Curve Fit"}}},
        {"Curve Fit Options", {{"CurveFitOptions.html", "Curve Fit Options"}}},
        {"Linear Fit Options", {{"LinearFitOptions.html", "Linear Fit Options"}}},
        {"Integral Options", {{"IntegralOptions.html", "Integral Options"}}},
        {"Statistics Object Options", {{"StatisticsOptions.html", "Statistics Object Options"}}},
        {"Examine Options", {{"ExamineOptions.html", "Examine Options"}}},
        {"Legend Object Options", {{"LegendOptions.html", "Legend Object Options"}}},
        {"Add Page", {{"AddPage.html", "Add Page"}}},
        {"Page Options", {{"PageOptions.html", "Page Options"}}},
        {"Page Information", {{"ShowPageInfo.html", "Page Information"}}},
        {"Printing Options", {{"PrintingOptions.html", "Printing Options"}}},
        {"Import From TI Calculator",
         {{"TIGraphingCalc.html", "Importing from a graphing calculator"}}},
        {"Preferences", {{"UserPreferences.html", "Preferences"}}},
        {"Settings for this file", {{"SettingsForFile.html", "Settings for this file"}}},
        {"Warning: Low memory", {{"UserPreferences.html#lowmemory", "Preferences"}}},
        {"Debug -- SendMessage", {{"", ""}}},
        {"About Tabulix", {{"AboutTabulix.html", "About Tabulix"}}},
        {"About Quorvane", {{"", ""}}},
        {"Tip of the Day", {{"TabulixTips.html", "Tips"}}},
    };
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
            ExpectPlace(ClickHelp(dialog.get()), places->second.front(), maker.m_Name);
            continue;
        }
        auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog.get());
        ASSERT_NE(sheet, nullptr) << maker.m_Name;
        ASSERT_EQ(places->second.size(), static_cast<std::size_t>(maker.m_nPages));
        for (int page = 0; page < maker.m_nPages; ++page) {
            sheet->SetActivePage(page);
            ExpectPlace(ClickHelp(sheet), places->second[page],
                        maker.m_Name + ", page " + std::to_string(page));
        }
    }
    EXPECT_EQ(checked, expected.size());
}

}  // namespace
