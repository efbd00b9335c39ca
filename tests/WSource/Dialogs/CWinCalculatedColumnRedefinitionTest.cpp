// A calculated column computes from its own engine function, and that function is made, remade
// and put back only through the column's sheet, Undo, Redo and Open. These tests walk those roads
// with the real sheet and check every column against values computed here: a column whose
// formula changes shows the new values at once, so does every column computed from it; Undo and
// Redo bring both back and forth (also of a deletion that took both); a saved document reopens
// with every value where it was; a column that reads neither is not written. A formula cannot
// call another engine function (one the engine's own line defined, or another column's): the
// sheet refuses it, and so do Open and Paste.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GMathEngine.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeClipboard.h"

namespace fs = std::filesystem;

namespace {

// The formulas below, computed here row by row from the Time cells.
template <typename Formula>
std::vector<double> Mapped(const std::vector<double>& cells, Formula formula)
{
    std::vector<double> values;
    for (double cell : cells)
        values.push_back(formula(cell));
    return values;
}

std::vector<double> TimesTwo(const std::vector<double>& time)
{
    return Mapped(time, [](double t) { return 2 * t; });
}

std::vector<double> Squared(const std::vector<double>& time)
{
    return Mapped(time, [](double t) { return t * t; });
}

std::vector<double> PlusOne(const std::vector<double>& values)
{
    return Mapped(values, [](double v) { return v + 1; });
}

std::vector<double> PlusHundred(const std::vector<double>& time)
{
    return Mapped(time, [](double t) { return t + 100; });
}

class CWinCalculatedColumnRedefinitionTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        SetUndoLevel(100);
        m_pRun = m_Build.Set("Run 1");
        m_Build.Column(m_pRun, "Time", {1.0, 2.0, 3.0});
        m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
        UseShellDialogRunner();
        // An edit opens the sheet on the page the last edit left: here, the formula's.
        CWinCalculatedColumnMultiDlg::s_nLastPage = 0;
    }

    // New Time cells, announced as an edit of the table announces them.
    void SetTime(const std::vector<Cell>& cells)
    {
        GColumn* time = Column("Time");
        ASSERT_NE(time, nullptr);
        DataWorldBuilder::Fill(time, cells);
        time->Broadcast(GDataMsg::kDataObjectChangedData, time);
        DeliverPostedMessages();
    }

    GCalcColumnSource* SourceOf(const std::string& name) const
    {
        const GColumn* column = Column(name);
        return column != nullptr ? dynamic_cast<GCalcColumnSource*>(column->GetDataSource())
                                 : nullptr;
    }

    // Every column's values against the formulas computed here from the Time cells.
    void ExpectValues(const std::vector<double>& y, const char* step)
    {
        SCOPED_TRACE(step);
        const std::vector<double> time = ValuesOf("Time");
        EXPECT_EQ(ValuesOf("Y"), y);
        EXPECT_EQ(ValuesOf("Z"), PlusOne(y));
        EXPECT_EQ(ValuesOf("W"), PlusHundred(time));
    }

    GDataSet* m_pRun = nullptr;
};

// Y = 2*Time, Z = Y+1 computed from Y, W = Time+100 beside them. Y's formula is changed through
// its sheet: Y and Z show the new values, W is not written; Undo and Redo take both back and
// forth; each state saved and opened again computes what it showed, and goes on following Time.
TEST_F(CWinCalculatedColumnRedefinitionTest, AChangedFormulaReachesEveryColumnComputedFromIt)
{
    ASSERT_TRUE(NewCalculatedColumn("Y", "2*\"Time\"").empty());
    ASSERT_TRUE(NewCalculatedColumn("Z", "\"Y\"+1").empty());
    ASSERT_TRUE(NewCalculatedColumn("W", "\"Time\"+100").empty());
    const std::vector<double> time{1.0, 2.0, 3.0};
    ExpectValues(TimesTwo(time), "made");

    const std::uint64_t beside = Column("W")->GetCellsStamp();
    RetypeFormula(Column("Y"), "\"Time\"^2");
    ExpectValues(Squared(time), "redefined");
    EXPECT_EQ(SourceOf("Y")->GetExpression(), "\"Time\"^2");
    EXPECT_EQ(Column("W")->GetCellsStamp(), beside) << "a column reading neither was written";

    Command(GUndoMsg::kUndo);
    ExpectValues(TimesTwo(time), "undone");
    EXPECT_EQ(SourceOf("Y")->GetExpression(), "2*\"Time\"");
    Command(GUndoMsg::kRedo);
    ExpectValues(Squared(time), "redone");

    // What Open makes again computes what was saved, and follows Time with the new formula.
    SaveAndReopen();
    ExpectValues(Squared(time), "reopened");
    SetTime({Cell(4.0), Cell(5.0)});
    ExpectValues(Squared({4.0, 5.0}), "Time changed after reopening");

    // The old formula saved after an Undo opens as the old formula.
    RetypeFormula(Column("Y"), "2*\"Time\"");
    ExpectValues(TimesTwo({4.0, 5.0}), "redefined again");
    Command(GUndoMsg::kUndo);
    ExpectValues(Squared({4.0, 5.0}), "undone again");
    Command(GUndoMsg::kRedo);
    SaveAndReopen();
    ExpectValues(TimesTwo({4.0, 5.0}), "reopened after redo");
    SetTime({Cell(-1.0), Cell(0.5), Cell(7.0)});
    ExpectValues(TimesTwo({-1.0, 0.5, 7.0}), "Time changed after the second reopening");
}

// Y redefined, then deleted from the data browser: Z, computed from it, goes with it after the
// question; Undo brings both back computing Y's new formula, Redo takes them away again, and Undo
// once more, saved and reopened, still computes and follows Time.
TEST_F(CWinCalculatedColumnRedefinitionTest, AColumnDeletedAfterItsFormulaChangedComesBackWithIt)
{
    ASSERT_TRUE(NewCalculatedColumn("Y", "2*\"Time\"").empty());
    ASSERT_TRUE(NewCalculatedColumn("Z", "\"Y\"+1").empty());
    ASSERT_TRUE(NewCalculatedColumn("W", "\"Time\"+100").empty());
    RetypeFormula(Column("Y"), "\"Time\"^2");
    const std::vector<double> time{1.0, 2.0, 3.0};
    ExpectValues(Squared(time), "redefined");

    std::vector<int32_t> ids{Column("Y")->GetID()};
    AgreeToDeleteWhatGoesWith(ids);
    World()->Message(GDataMsg::kDataBrowserDelete, &ids);
    DeliverPostedMessages();
    EXPECT_EQ(Column("Y"), nullptr);
    EXPECT_EQ(Column("Z"), nullptr);
    EXPECT_EQ(ValuesOf("W"), PlusHundred(time));

    Command(GUndoMsg::kUndo);
    ExpectValues(Squared(time), "deletion undone");
    Command(GUndoMsg::kRedo);
    EXPECT_EQ(Column("Y"), nullptr);
    EXPECT_EQ(Column("Z"), nullptr);
    Command(GUndoMsg::kUndo);
    SetTime({Cell(6.0), Cell(-3.0)});
    ExpectValues(Squared({6.0, -3.0}), "Time changed after the deletion was undone");
    SaveAndReopen();
    ExpectValues(Squared({6.0, -3.0}), "reopened");
    SetTime({Cell(0.5)});
    ExpectValues(Squared({0.5}), "Time changed after reopening");
}

// A formula may call the calculator's functions only: one defined by the engine's own line, and
// the engine function of another calculated column (whose formula may change under it), are
// refused by name with the message of an unknown word, and no column is made.
TEST_F(CWinCalculatedColumnRedefinitionTest, AFormulaCallingAnotherEngineFunctionIsRefused)
{
    ASSERT_TRUE(NewCalculatedColumn("Y", "2*\"Time\"").empty());
    GCalcColumnSource* y = SourceOf("Y");
    ASSERT_NE(y, nullptr);
    const std::string columnFunction = y->GetFunctionName();
    ASSERT_FALSE(columnFunction.empty());
    // One user function of a word and one of a single letter, as the engine's line makes them.
    for (std::string line : {"cube(t)=t^3", "f(t)=t*10"})
        SendMessageToBrain(GTempMsg::kParseCommand, &line);
    GMathEngine* math = Brain()->GetMathEngine();
    ASSERT_NE(math->GetWordID("cube"), 0) << "the engine's line defined no cube";
    ASSERT_NE(math->GetWordID("f"), 0) << "the engine's line defined no f";
    math->ClearErrorsAndOutput();

    struct Case {
        std::string expression;
        std::string message;
    };
    const std::string notAFunction = " is not a valid function.  Please retype your expression.";
    // A single letter before "(" multiplies, as x or e would: it is refused as a factor.
    const std::string notAConstant = " is not a valid constant.  Please retype the expression.";
    const std::vector<Case> cases = {
        {"cube(\"Time\")", "cube" + notAFunction},
        {"2*cube(\"Time\")+1", "cube" + notAFunction},
        {"sin(cube(\"Time\"))", "cube" + notAFunction},
        {"f(\"Time\")", "f" + notAConstant},
        {columnFunction + "(\"Time\")", columnFunction + notAFunction},
        {"\"Time\"-" + columnFunction + "(\"Time\")", columnFunction + notAFunction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(NewCalculatedColumn("Q", c.expression), std::vector<std::string>{c.message});
        EXPECT_EQ(Column("Q"), nullptr);
    }
    EXPECT_EQ(ValuesOf("Y"), TimesTwo({1.0, 2.0, 3.0}));
}

// A saved document whose second column was edited, outside the program, to call the first
// column's engine function: Open refuses it by the line of that formula, and what was on screen
// stays, computing as before.
TEST_F(CWinCalculatedColumnRedefinitionTest, OpenRefusesAFormulaCallingAnotherColumnsFunction)
{
    ASSERT_TRUE(NewCalculatedColumn("Y", "2*\"Time\"").empty());
    ASSERT_TRUE(NewCalculatedColumn("Z", "\"Y\"+1").empty());
    const std::string function = SourceOf("Y")->GetFunctionName();
    const fs::path path = DocumentPath();
    GDocument* document = Brain()->GetDocument();
    document->GetFileRef().AssignPath(path.string());
    ASSERT_TRUE(document->Save());

    std::string text = ReadWholeFile(path.string());
    const std::string written = "<CalcExpression>\"Y\"+1</CalcExpression>";
    const std::size_t at = text.find(written);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string edited = "<CalcExpression>" + function + "(\"Y\")+1</CalcExpression>";
    text.replace(at, written.size(), edited);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));

    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    const std::size_t before = Shown().size();
    GFileRef ref;
    ref.AssignPath(path.string());
    EXPECT_FALSE(document->Open(&ref, false));
    DeliverPostedMessages();
    ASSERT_EQ(Shown().size(), before + 1);
    EXPECT_EQ(Shown().back(), path.filename().string() + " is damaged from line " +
                                  std::to_string(line) +
                                  " on and was not opened; the document on screen is unchanged.");
    EXPECT_EQ(ValuesOf("Y"), TimesTwo({1.0, 2.0, 3.0}));
    EXPECT_EQ(ValuesOf("Z"), PlusOne(TimesTwo({1.0, 2.0, 3.0})));
    SetTime({Cell(5.0)});
    EXPECT_EQ(ValuesOf("Y"), TimesTwo({5.0}));
    EXPECT_EQ(ValuesOf("Z"), PlusOne(TimesTwo({5.0})));
}

}  // namespace

namespace {

// The same formula in a fragment on the clipboard, as a copy of Run 1 edited outside the program:
// Paste refuses it and adds nothing, and the columns on screen go on computing.
TEST_F(CWinCalculatedColumnRedefinitionTest, PasteRefusesAFormulaCallingAnotherColumnsFunction)
{
    FakeClipboard clipboard;
    ASSERT_TRUE(NewCalculatedColumn("Y", "2*\"Time\"").empty());
    ASSERT_TRUE(NewCalculatedColumn("Z", "\"Y\"+1").empty());
    const std::string function = SourceOf("Y")->GetFunctionName();
    std::vector<GObjectRef> selection{m_pRun->GetTypeAndID()};
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &selection), 0);

    std::map<std::string, std::string> contents = clipboard.Contents();
    const std::string written = "<CalcExpression>\"Y\"+1</CalcExpression>";
    int edited = 0;
    for (auto& [format, text] : contents) {
        const std::size_t at = text.find(written);
        if (at == std::string::npos)
            continue;
        text.replace(at, written.size(),
                     "<CalcExpression>" + function + "(\"Y\")+1</CalcExpression>");
        ++edited;
    }
    ASSERT_GT(edited, 0) << "no fragment holds the formula";
    clipboard.SetContents(contents);

    const std::vector<int> setsBefore = World()->GetChildIDs();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    const std::size_t before = Shown().size();
    World()->Message(GDataMsg::kDataBrowserPaste, nullptr);
    DeliverPostedMessages();
    ASSERT_EQ(Shown().size(), before + 1);
    const std::string refusal = Shown().back();
    EXPECT_EQ(refusal.rfind("What was copied is damaged from its line ", 0), 0u) << refusal;
    const std::string end = " on and was not pasted; the document is unchanged.";
    EXPECT_TRUE(refusal.size() > end.size() &&
                refusal.compare(refusal.size() - end.size(), end.size(), end) == 0)
        << refusal;
    EXPECT_EQ(World()->GetChildIDs(), setsBefore);
    SetTime({Cell(3.0), Cell(-2.0)});
    EXPECT_EQ(ValuesOf("Y"), TimesTwo({3.0, -2.0}));
    EXPECT_EQ(ValuesOf("Z"), PlusOne(TimesTwo({3.0, -2.0})));
}

}  // namespace

namespace {

// A formula the sheet refuses takes back all its check made in the engine: no column name is
// left as a variable, and no error of the check stays queued to fail what is defined next (the
// engine's own line, which takes queued errors as its own). A refused "\"Time\"=3" left one.
TEST_F(CWinCalculatedColumnRedefinitionTest, ARefusedFormulaLeavesTheEngineAsItFoundIt)
{
    GMathEngine* math = Brain()->GetMathEngine();
    const std::vector<std::string> variables = math->GetVariableNames();
    const char* const refused[] = {"\"Time\"=3", "x*\"Time\"", "\"Time\"*q", "2**\"Time\"",
                                   "\"Time\"(2)"};
    int made = 0;
    for (const char* formula : refused) {
        SCOPED_TRACE(formula);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(NewCalculatedColumn("Q", formula).size(), 1u);
        EXPECT_EQ(Column("Q"), nullptr);
        EXPECT_EQ(math->GetVariableNames(), variables);

        const std::string cube = "cube" + std::to_string(++made);
        std::string line = cube + "(t)=t^3";
        SendMessageToBrain(GTempMsg::kParseCommand, &line);
        EXPECT_NE(math->GetWordID(cube), 0) << "the engine's line after the refusal";

        const std::string sound = "Y" + std::to_string(made);
        EXPECT_TRUE(NewCalculatedColumn(sound, "2*\"Time\"").empty());
        EXPECT_EQ(ValuesOf(sound), TimesTwo({1.0, 2.0, 3.0}));
        EXPECT_EQ(math->GetVariableNames(), variables);
    }
}

}  // namespace
