#include "GSource/Core/GHelp.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "Platform/ApplicationFolder.h"
#include "Platform/HelpViewer.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kCompiledHelpFile = "TabulixHelp.chm";

// The folder the help lies in, ending with its separator: the application folder, or the
// current folder when none was recorded.
std::string HelpBaseFolder()
{
    std::string folder = Platform::GetApplicationFolder().GetRecordedFolder();
    if (folder.empty())
        return "./";
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

// The page's own file name: any folder part of a table entry is dropped.
std::string PageFileName(const std::string& entry)
{
    const std::string page = ReplaceAll(entry, ":", "/");
    const auto slash = page.rfind('/');
    return slash == std::string::npos ? page : page.substr(slash + 1);
}

}  // namespace

const std::vector<std::string>& GetHelpTopicTable()
{
    static const std::vector<std::string> table = {
        "HelpIntro.html",
        "CartGraphOptionsTab.html",
        "XY-OptionsTab.html",
        "X-AxisOptions.html",
        "Y-AxisOptions.html",
        "FFTGraph.html",
        "Histogram.html",
        "ColumnDefinitionTab.html",
        "OptionsTab.html",
        "DataSetsTab.html",
        "TableOptions.html",
        "TextOptions.html",
        "LineOptions.html",
        "OvalOptions.html",
        "RectangleOptions.html",
        "PageOptions.html",
        "CurveFit.html",
        "AboutTabulix.html",
        "UserPreferences.html",
        "TabulixTips.html",
        "ExamineOptions.html",
        "LegendOptions.html",
        "IntegralOptions.html",
        "StatisticsOptions.html",
        "LinearFitOptions.html",
        "CurveFitOptions.html",
        "SelectOneName.html",
        "SortDataSet.html",
        "DataSetOptions.html",
        "AddPage.html",
        "PrintingOptions.html",
        "PrintPreview.html",
        "TIGraphingCalc.html",
        "CurveFit.html",
        "ColumnDefTab.html",
        "OptsTab.html",
        "DataSetTab.html",
        "SettingsForFile.html",
        "DefineFunction.html",
        "NewDatasetName.html",
        "ColumnOptions.html",
        "ShowPageInfo.html",
        "DataBrowser.html",
        "Cartesian.html",
        "FFT.html",
        "Histogram.html",
        "Group.html",
        "Line.html",
        "NewOval.html",
        "Page.html",
        "NewRectangle.html",
        "RichEdit.html",
        "Table.html",
        "Text.html",
        "HelperObjects.html",
        "GraphAxisLabelsHot.html",
        "DrawingRegressionLine.html",
    };
    return table;
}

void ShowHelp(int topic) { ShowHelp(topic, std::string()); }

void ShowHelp(int topic, const std::string& section)
{
    if (!AssertCheck(topic >= 0 && topic < kHelpTopicCount, "GSource/GHelp", __LINE__))
        return;
    const std::string page = PageFileName(GetHelpTopicTable()[topic]);
    const std::string base = HelpBaseFolder();
    Platform::HelpViewer& viewer = Platform::GetHelpViewer();
    const std::string place = section.empty() ? page : page + "#" + section;
    if (viewer.ShowCompiledHelpTopic(base + kCompiledHelpFile + "::/" + place))
        return;
    if (viewer.OpenPageAt(base + "Help/" + page, section))
        return;
    MessageBoxOK(page + LoadResourceString(GStringID::kNotFound));
}
