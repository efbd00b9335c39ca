// The dialog front-ends: a copy goes to the dialog, and only OK brings the edit back.
#include "GSource/Document/GDialogFrontEnds.h"

#include <gtest/gtest.h>

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GTipsData.h"
#include "GSource/Data/GSortDataSetDialog.h"
#include "GSource/Data/GSortDataSetOptions.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GFileSettings.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Sources/GTIImportDialog.h"
#include "GSource/Sources/GTIImportSettings.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/ScriptedDialogRunner.h"

using Platform::MessageBoxAnswer;

namespace {

// Calls the dialog front-ends with a scripted runner, whose callbacks edit the record and whose
// m_bAccept decides between OK and Cancel, then compares the caller's record with its old value or
// with the edit. The runner is never passed to a front-end: constructing it is enough, so it has
// to exist before the first call and stay in scope until the last. These sample options fill in
// the graph and both axes, so that comparing the whole record also shows a change in a part the
// dialog did not show.
GCartesianGraphOptions SampleGraphOptions()
{
    GCartesianGraphOptions options;
    options.graph.title = "Run 1";
    options.axes.x.columnNames = {"Time (s)", "Temp (C)"};
    options.axes.x.columnName = "Time (s)";
    options.axes.y.xColumnName = "Time (s)";
    options.axes.y.traceIDs = {101, 102};
    options.axes.y.label = "Temperature";
    return options;
}

}  // namespace

TEST(DialogFrontEndsTest, WithoutARunnerEveryDialogIsCancelled)
{
    // No runner is constructed in this test, so each call has to answer false by itself and leave
    // its argument equal to what was passed.
    std::vector<std::string> names{"a", "b"};
    GCartesianGraphOptions axes = SampleGraphOptions();
    std::string text = "info";
    EXPECT_FALSE(ShowSelectOneNameDialog(names, "Pick", 1));
    EXPECT_FALSE(ShowXAxisOptionsDialog(axes));
    EXPECT_FALSE(ShowPageInfoDialog(text));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(axes, SampleGraphOptions());
    EXPECT_EQ(text, "info");
}

TEST(DialogFrontEndsTest, CancelLeavesEveryRecordAsItWas)
{
    ScriptedDialogRunner runner;
    // Each callback below sets a value different from the one the caller holds, so an edit that
    // got past Cancel would fail a comparison.
    runner.m_bAccept = false;
    runner.m_EditXAxis = [](GXAxisOptions& x) { x.scaling = 2; };
    runner.m_EditYAxis = [](GYAxisOptions& y) { y.label = "changed"; };
    runner.m_EditTips = [](GTipsData& tips) { tips.TipToShow = 4; };
    runner.m_EditTIImport = [](GTIImportSettings& settings) { settings.model = 9; };
    runner.m_EditFileSettings = [](GFileSettings& settings) { settings.Radians = true; };
    runner.m_EditPrintOptions = [](GFooterOptions& footer) { footer.ShowFooter = true; };

    GCartesianGraphOptions axes = SampleGraphOptions();
    EXPECT_FALSE(ShowXAxisOptionsDialog(axes));
    EXPECT_FALSE(ShowYAxisOptionsDialog(axes));
    EXPECT_EQ(axes, SampleGraphOptions());
    GTipsData tips{true, {"one", "two"}, 1};
    // No result is taken from this call, so the unchanged record is what shows that Cancel was
    // respected.
    ShowTipsDialog(tips);
    EXPECT_EQ(tips, (GTipsData{true, {"one", "two"}, 1}));
    GTIImportSettings settings;
    EXPECT_FALSE(ShowTIImportDialog(settings));
    EXPECT_EQ(settings.model, 0);
    GFileSettings file;
    GDocument document;
    EXPECT_FALSE(document.OSEditFileSettings(file));
    EXPECT_FALSE(file.Radians);
    GFooterOptions footer;
    EXPECT_FALSE(ShowPrintOptionsDialog(footer));
    EXPECT_FALSE(footer.ShowFooter);
    // The names stand in call order and show that every dialog reached the runner. Without this
    // check, the false answers could equally come from having no runner, as in the test before.
    EXPECT_EQ(runner.m_FrontEndDialogs,
              (std::vector<std::string>{"XAxisOptions", "YAxisOptions", "Tips", "TIImport",
                                        "FileSettings", "PrintOptions"}));
}

TEST(DialogFrontEndsTest, OKTakesTheEditIntoTheShownPartOnly)
{
    // m_bAccept is left at its default here, and the EXPECT_TRUE checks below depend on that
    // default meaning OK.
    ScriptedDialogRunner runner;
    runner.m_EditXAxis = [](GXAxisOptions& x) {
        x.scaling = 2;
        x.minimum = -5.0;
    };
    runner.m_EditYAxis = [](GYAxisOptions& y) { y.label = "Pressure"; };
    GCartesianGraphOptions axes = SampleGraphOptions();
    EXPECT_TRUE(ShowXAxisOptionsDialog(axes));
    // Starts from a fresh sample and changes only the two x axis fields, so the comparison fails
    // if the x dialog touches the title or the y axis.
    GCartesianGraphOptions expected = SampleGraphOptions();
    expected.axes.x.scaling = 2;
    expected.axes.x.minimum = -5.0;
    EXPECT_EQ(axes, expected);
    // The y dialog gets options that already carry the x edit. The expected record is built up the
    // same way, so scaling 2 and minimum -5 must survive beside the new label.
    EXPECT_TRUE(ShowYAxisOptionsDialog(axes));
    expected.axes.y.label = "Pressure";
    EXPECT_EQ(axes, expected);

    runner.m_EditTips = [](GTipsData& tips) {
        tips.ShowTipsAtStartup = false;
        tips.TipToShow = 2;
    };
    // The flag and TipToShow change while the list of three tips has to come back as it went in.
    GTipsData tips{true, {"one", "two", "three"}, 0};
    ShowTipsDialog(tips);
    EXPECT_EQ(tips, (GTipsData{false, {"one", "two", "three"}, 2}));

    runner.m_EditPageInfo = [](std::string& text) { text = "Measure twice."; };
    std::string info;
    EXPECT_TRUE(ShowPageInfoDialog(info));
    EXPECT_EQ(info, "Measure twice.");

    runner.m_EditSortOptions = [](GSortDataSetOptions& sort) { sort.m_ChosenColumn = "Y"; };
    GSortDataSetOptions sort;
    EXPECT_TRUE(ShowSortDataSetDialog(sort));
    EXPECT_EQ(sort.m_ChosenColumn, "Y");

    runner.m_EditTIImport = [](GTIImportSettings& settings) { settings.selection.lists = {"L1"}; };
    GTIImportSettings settings;
    EXPECT_TRUE(ShowTIImportDialog(settings));
    EXPECT_EQ(settings.selection.lists, (std::vector<std::string>{"L1"}));

    runner.m_EditFileSettings = [](GFileSettings& file) { file.NumSmoothingPoints = 7; };
    // The third value is NumSmoothingPoints: it goes from 5 to 7, and the false and 3 before it
    // must stay.
    GFileSettings file{false, 3, 5};
    GDocument document;
    EXPECT_TRUE(document.OSEditFileSettings(file));
    EXPECT_EQ(file, (GFileSettings{false, 3, 7}));
}

TEST(DialogFrontEndsTest, NameDialogsGetCaptionAndFirstSelection)
{
    ScriptedDialogRunner runner;
    // Keeps the second name, so the list needs at least two entries. X, Y, Z becomes Y through
    // this index, not through the selection of 1 passed to the dialog.
    runner.m_EditNames = [](std::vector<std::string>& names) { names = {names[1]}; };
    std::vector<std::string> names{"X", "Y", "Z"};
    EXPECT_TRUE(ShowSelectOneNameDialog(names, "Select One Column", 1));
    EXPECT_EQ(names, (std::vector<std::string>{"Y"}));
    // The first dialog cut the list down to Y; it is filled again because the second dialog's
    // record is checked for all three names.
    names = {"X", "Y", "Z"};
    EXPECT_TRUE(ShowSelectNamesDialog(names, "Traces", 0));
    // Guards the indexing below, which needs one record for each of the two dialogs.
    ASSERT_EQ(runner.m_NameDialogs.size(), 2u);
    EXPECT_EQ(runner.m_NameDialogs[0].kind, "OneName");
    EXPECT_EQ(runner.m_NameDialogs[0].caption, "Select One Column");
    EXPECT_EQ(runner.m_NameDialogs[0].selected, 1);
    EXPECT_EQ(runner.m_NameDialogs[1].kind, "Names");
    EXPECT_EQ(runner.m_NameDialogs[1].names, (std::vector<std::string>{"X", "Y", "Z"}));
}

TEST(DialogFrontEndsTest, SaveChangesPromptNamesTheDocumentAndMapsTheAnswer)
{
    FakeMessageBoxes boxes;
    // The answers are queued in the order the prompts will use them, one for each of the three
    // calls below.
    for (MessageBoxAnswer answer :
         {MessageBoxAnswer::Yes, MessageBoxAnswer::No, MessageBoxAnswer::Cancel})
        boxes.Expect(answer);
    // Yes, No and Cancel come back as 0, 1 and 2, so a caller must not read the result as true for
    // Yes.
    EXPECT_EQ(ShowSaveChangesPrompt("Untitled.qz3"), 0);
    EXPECT_EQ(ShowSaveChangesPrompt("Untitled.qz3"), 1);
    EXPECT_EQ(ShowSaveChangesPrompt("Untitled.qz3"), 2);
    EXPECT_EQ(boxes.ShownTexts().front(),
              "Do you want to save the changes you made to \"Untitled.qz3\"?");
    EXPECT_EQ(boxes.Shown().front().buttons, Platform::MessageBoxButtons::YesNoCancel);
}
