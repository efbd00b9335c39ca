// Seeded walks of random user commands over a document holding every kind of object: typing,
// pasting, deleting columns and data sets, defining and redefining calculated columns, sorting,
// undo and redo. Every document the program saves on the way opens again holding what was held
// when it was saved, and every Undo gives back the document as it was before the command it
// undoes (and Redo as it was after), computed columns and all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnsGoingWith.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"

namespace fs = std::filesystem;

namespace {

// The lines of a written document that say when and by what it was written, or that follow
// the screen it is shown on: the same document written at another time, or opened on another
// screen, differs in them only.
bool IsStampLine(const std::string& line)
{
    for (const char* tag : {"<ModifiedDateTime>", "<ApplicationBuildDateTime>", "<FileName>",
                            "<PageBounds>", "<Bounds>"}) {
        if (line.find(tag) != std::string::npos)
            return true;
    }
    return false;
}

// What the document writes, without its stamp lines.
std::string WalkedDocumentText()
{
    GFileIO resetDepth;
    std::ostringstream out;
    SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out);
    std::istringstream lines(out.str());
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!IsStampLine(line))
            kept += line + "\n";
    }
    return kept;
}

// The first line where two texts differ, with its number, for the report.
std::string FirstDifferentLine(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string x;
    std::string y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB)
            return std::string();
        if (!moreA)
            x = "(none)";
        if (!moreB)
            y = "(none)";
        if (x != y)
            return "line " + std::to_string(line) + ": expected " + x + " | got " + y;
    }
}

// A document saved on the walk: its file, what was held when it was saved, and what led there.
struct SavedOnWalk {
    std::string file;
    std::string held;
    std::string commands;
};

// The document before and after a command that made one undo step.
struct UndoneStep {
    std::string before;
    std::string after;
    std::string command;
};

// Saving and opening a document whose commands ran in the test, the undo history kept.
class DocumentCommandFixture : public HistogramGraphFixture {
protected:
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Path = fs::temp_directory_path() /
                 ("tabulix-command-walk-" + std::to_string(::getpid()) + ".qz3");
        // Refusals (the last data set, an owned column) and the checks of a definition answer
        // with boxes; what the tests check is the documents.
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        SetUndoLevel(1000);
    }
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }

    // Saves the document as it is now; answers the file.
    std::string Save()
    {
        GDocument* document = Brain()->GetDocument();
        document->GetFileRef().AssignPath(m_Path.string());
        EXPECT_TRUE(document->Save());
        return ReadWholeFile(m_Path.string());
    }

    // Opens the file as a user would; answers whether it opened, with the first message shown
    // (empty when none).
    bool Open(const std::string& file, std::string* shown)
    {
        {
            std::ofstream out(m_Path, std::ios::binary);
            out << file;
        }
        const std::size_t boxesBefore = m_Fakes.m_Boxes.ShownTexts().size();
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        const bool opened = Brain()->GetDocument()->Open(&ref, false);
        DeliverPosted();
        const std::vector<std::string>& boxes = m_Fakes.m_Boxes.ShownTexts();
        shown->clear();
        if (boxes.size() > boxesBefore)
            *shown = boxes[boxesBefore];
        return opened;
    }

    // The calculated column made as the Data menu makes one, through its dialog.
    void DefineCalculatedColumn(GDataSet* set, const std::string& name,
                                const std::string& expression)
    {
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditCalculatedColumn = [name, expression, set](GCalcColumnDialogData& record) {
            record.m_Definition.m_Name = name;
            record.m_Definition.m_ShortName = name;
            record.m_Definition.m_Expression = expression;
            record.m_Definition.m_DataSetChoice.m_DataSetIDs = {set->GetID()};
        };
        World()->Message(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        DeliverPosted();
    }

    // The question about the columns computed from the deleted ones, when one comes, is
    // answered Yes.
    void AgreeToDeleteWhatGoesWith(const std::vector<int32_t>& ids)
    {
        if (!ColumnsGoingWith(ids).empty())
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    }

    void DeleteColumn(GColumn* column)
    {
        std::vector<int32_t> ids{column->GetID()};
        AgreeToDeleteWhatGoesWith(ids);
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        DeliverPosted();
    }

    fs::path m_Path;
};

class GDocumentDeleteColumnAndReopenTest : public DocumentCommandFixture,
                                           public ::testing::WithParamInterface<const char*> {};

// Data set S with X, Y and the calculated column C0 = "Y"+"X" beside every other kind of
// object: deleting X (which takes C0 with it) or C0 itself leaves a document that opens again as
// it was saved.
TEST_P(GDocumentDeleteColumnAndReopenTest, TheSavedDocumentOpensAsItWasHeld)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDataSet* set = m_Build.Set("S");
    m_Build.Column(set, "X", {1.0, 2.0, 3.0});
    m_Build.Column(set, "Y", {10.0, 20.0, 30.0});
    DefineCalculatedColumn(set, "C0", "\"Y\"+\"X\"");
    ASSERT_NE(set->FindColumnByName("C0"), nullptr);
    DeleteColumn(set->FindColumnByName(GetParam()));
    // C0 goes with X, as it reads X.
    const std::vector<std::string> left = std::string(GetParam()) == "X"
                                              ? std::vector<std::string>{"Y"}
                                              : std::vector<std::string>{"X", "Y"};
    EXPECT_EQ(set->GetColumnNames(), left);
    const std::string held = WalkedDocumentText();
    std::string shown;
    EXPECT_TRUE(Open(Save(), &shown)) << shown;
    EXPECT_EQ(shown, "");
    EXPECT_EQ(FirstDifferentLine(held, WalkedDocumentText()), "");
}

INSTANTIATE_TEST_SUITE_P(Deleted, GDocumentDeleteColumnAndReopenTest, ::testing::Values("X", "C0"));

class GDocumentCommandWalkTest : public DocumentCommandFixture,
                                 public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        DocumentCommandFixture::SetUp();
        m_Random.seed(GetParam());
        BuildEveryKindDocument(Brain(), m_Build);
        // A second data set, so that deletions have more to take.
        GDataSet* second = m_Build.Set("Run 2");
        m_Build.Column(second, "A", {3.0, 1.0, 4.0, 1.0, 5.0});
        m_Build.Column(second, "B", {2.0, 7.0, 1.0, 8.0});
        DeliverPosted();
        ClearUndoStack();
        ClearRedoStack();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }
    // One of the items, which must not be empty.
    template <typename T>
    T PickFrom(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    std::vector<GDataSet*> NormalSets() const
    {
        std::vector<GDataSet*> sets;
        for (GStdObject* child : World()->GetChildren()) {
            if (auto* set = dynamic_cast<GDataSet*>(child);
                set != nullptr && set->IsNormalDataSet())
                sets.push_back(set);
        }
        return sets;
    }
    // The columns of the normal data sets; only those typed by hand when asked.
    std::vector<GColumn*> Columns(bool typedOnly) const
    {
        std::vector<GColumn*> columns;
        for (GDataSet* set : NormalSets()) {
            for (GStdObject* child : set->GetChildren()) {
                auto* column = dynamic_cast<GColumn*>(child);
                if (column != nullptr && (!typedOnly || !column->HasDataSource()))
                    columns.push_back(column);
            }
        }
        return columns;
    }
    std::vector<GCalcColumnSource*> CalculatedColumnSources() const
    {
        std::vector<GCalcColumnSource*> sources;
        for (GStdObject* child : Brain()->GetSourceServer()->GetChildren()) {
            auto* source = dynamic_cast<GCalcColumnSource*>(child);
            if (source != nullptr && source->GetFilterMode() == GDataFilterSource::kWholePipes)
                sources.push_back(source);
        }
        return sources;
    }

    // ---- The commands: each answers what it did, for the report ----

    std::string Type()
    {
        const std::vector<GColumn*> columns = Columns(true);
        if (columns.empty())
            return "type: no column";
        GColumn* column = PickFrom(columns);
        const int row = Pick(column->GetCellCount() + 1);
        static const std::vector<std::string> kTexts = {"4.5", "-2", "0", "17", "1e3", "note", ""};
        const std::string text = PickFrom(kTexts);
        // The step a table's cell edit takes, as a whole snapshot: the record of one cell
        // needs a table's current cell.
        if (!Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, true, true, true, true))
            return "type: refused";
        column->SetCellFromText(row, text);
        column->Broadcast(GDataMsg::kDataObjectChangedData, column);
        return "type '" + text + "' in " + column->GetQualifiedName() + " row " +
               std::to_string(row);
    }

    // A data set of the walk, one time in `oneInSets`, else a column: its reference and name;
    // false when the walk holds no column to pick.
    bool PickSetOrColumn(int oneInSets, GStdObject** picked, std::string* what)
    {
        if (Pick(oneInSets) == 0) {
            const std::vector<GDataSet*> sets = NormalSets();
            GDataSet* set = PickFrom(sets);
            *picked = set;
            *what = set->GetName();
            return true;
        }
        const std::vector<GColumn*> columns = Columns(false);
        if (columns.empty())
            return false;
        GColumn* column = PickFrom(columns);
        *picked = column;
        *what = column->GetQualifiedName();
        return true;
    }

    std::string Paste()
    {
        GStdObject* picked = nullptr;
        std::string what;
        if (!PickSetOrColumn(3, &picked, &what))
            return "paste: no column";
        std::vector<GObjectRef> selection{picked->GetTypeAndID()};
        World()->Message(GDataMsg::kDataBrowserCopy, &selection);
        World()->Message(GDataMsg::kDataBrowserPaste, nullptr);
        return "copy and paste " + what;
    }

    std::string Delete()
    {
        GStdObject* picked = nullptr;
        std::string what;
        if (!PickSetOrColumn(4, &picked, &what))
            return "delete: no column";
        std::vector<int32_t> ids{picked->GetID()};
        AgreeToDeleteWhatGoesWith(ids);
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        return "delete " + what;
    }

    // An expression over one or two columns of the set; the command's number keeps it apart
    // from every other expression of the walk.
    std::string ExpressionOver(GDataSet* set)
    {
        std::vector<std::string> names = set->GetColumnNames();
        if (names.empty())
            return std::string();
        const std::string first = PickFrom(names);
        const std::string second = PickFrom(names);
        return "\"" + first + "\"*" + std::to_string(m_nCommand + 2) + "+\"" + second + "\"";
    }

    // The dialog: the expression, checked as the dialog's OK checks it; Cancel when refused.
    void AnswerDefinition(const std::string& expression, int32_t dataSetID, bool named)
    {
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditCalculatedColumn = [this, expression, dataSetID,
                                            named](GCalcColumnDialogData& record) {
            record.m_Definition.m_Expression = expression;
            if (named) {
                record.m_Definition.m_Name = "W" + std::to_string(m_nCommand);
                record.m_Definition.m_ShortName = "W" + std::to_string(m_nCommand);
                record.m_Definition.m_DataSetChoice.m_DataSetIDs = {dataSetID};
            }
            m_Dialogs.m_bAccept =
                GCalcColumnSource::ValidateDialogDefinition(record) == GCalcColumnSource::kAccepted;
        };
    }

    std::string Define()
    {
        const std::vector<GDataSet*> sets = NormalSets();
        GDataSet* set = PickFrom(sets);
        const std::string expression = ExpressionOver(set);
        if (expression.empty())
            return "define: no column in " + set->GetName();
        AnswerDefinition(expression, set->GetID(), true);
        World()->Message(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        return "define " + expression + " in " + set->GetName() +
               (m_Dialogs.m_bAccept ? "" : " (refused)");
    }

    std::string Redefine()
    {
        const std::vector<GCalcColumnSource*> sources = CalculatedColumnSources();
        std::vector<int32_t> outputs;
        for (GCalcColumnSource* source : sources) {
            const std::vector<int> ids = source->GetAllOutputIDs();
            outputs.insert(outputs.end(), ids.begin(), ids.end());
        }
        if (outputs.empty())
            return "redefine: no calculated column";
        const int32_t output = PickFrom(outputs);
        GDataSet* set = World()->GetDataSetOfObject(output);
        if (set == nullptr)
            return "redefine: a calculated column in no data set";
        const std::string expression = ExpressionOver(set);
        AnswerDefinition(expression, set->GetID(), false);
        std::vector<int32_t> one{output};
        World()->Message(GDataMsg::kEditColumns, &one);
        return "redefine " + World()->GetColumnName(output) + " as " + expression +
               (m_Dialogs.m_bAccept ? "" : " (refused)");
    }

    std::string Sort()
    {
        const std::vector<GDataSet*> sets = NormalSets();
        GDataSet* set = PickFrom(sets);
        const std::vector<std::string> names = set->GetColumnNames();
        if (names.empty())
            return "sort: no column in " + set->GetName();
        const std::string by = PickFrom(names);
        const bool ascending = Pick(2) == 0;
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditSortOptions = [by, ascending](GSortDataSetOptions& options) {
            options.m_ChosenColumn = by;
            options.m_bAscending = ascending;
        };
        int32_t id = set->GetID();
        World()->Message(GDataMsg::kSortDataSet, &id);
        return "sort " + set->GetName() + " by " + by;
    }

    // Runs one random command; undo and redo are checked against what they must give back.
    std::string RunCommand()
    {
        const int undoSteps = GetUndoStackSize();
        const std::string before = WalkedDocumentText();
        std::string what;
        switch (Pick(12)) {
        case 0:
        case 1: what = Type(); break;
        case 2:
        case 3: what = Paste(); break;
        case 4:
        case 5: what = Delete(); break;
        case 6: what = Define(); break;
        case 7: what = Redefine(); break;
        case 8: what = Sort(); break;
        case 9:
        case 10: return Undo();
        default: return Redo();
        }
        DeliverPosted();
        if (GetUndoStackSize() == undoSteps + 1) {
            m_Undone.clear();
            m_Done.push_back(UndoneStep{before, WalkedDocumentText(), what});
        } else if (GetUndoStackSize() != undoSteps) {
            // A command of more than one step: what lies between them is not known here.
            m_Done.clear();
            m_Undone.clear();
        }
        return what;
    }

    std::string Undo()
    {
        if (GetUndoStackSize() == 0)
            return "undo: nothing";
        SendMessageToBrain(GUndoMsg::kUndo, nullptr);
        DeliverPosted();
        if (m_Done.empty())
            return "undo";
        const UndoneStep step = m_Done.back();
        m_Done.pop_back();
        EXPECT_EQ(FirstDifferentLine(step.before, WalkedDocumentText()), "")
            << "undo of " << step.command << " after:\n"
            << m_Commands;
        m_Undone.push_back(step);
        ++m_nUndoChecks;
        return "undo " + step.command;
    }

    std::string Redo()
    {
        if (GetRedoStackSize() == 0)
            return "redo: nothing";
        SendMessageToBrain(GUndoMsg::kRedo, nullptr);
        DeliverPosted();
        if (m_Undone.empty())
            return "redo";
        const UndoneStep step = m_Undone.back();
        m_Undone.pop_back();
        EXPECT_EQ(FirstDifferentLine(step.after, WalkedDocumentText()), "")
            << "redo of " << step.command << " after:\n"
            << m_Commands;
        m_Done.push_back(step);
        return "redo " + step.command;
    }

    FakeClipboard m_Clipboard;
    std::mt19937 m_Random;
    int m_nCommand = 0;
    int m_nUndoChecks = 0;  // undo steps compared with the document before their command
    std::string m_Commands;
    std::vector<UndoneStep> m_Done;
    std::vector<UndoneStep> m_Undone;
};

TEST_P(GDocumentCommandWalkTest, EverySavedDocumentOpensAsHeldAndUndoGivesBackWhatWasThere)
{
    constexpr int kCommands = 50;
    std::vector<SavedOnWalk> saved;
    for (m_nCommand = 0; m_nCommand < kCommands; ++m_nCommand) {
        m_Commands += std::to_string(m_nCommand) + ": " + RunCommand() + "\n";
        const std::string held = WalkedDocumentText();
        saved.push_back(SavedOnWalk{Save(), held, m_Commands});
    }
    // The walk undid what it had seen done.
    EXPECT_GT(m_nUndoChecks, 0) << m_Commands;
    // Opening a document empties the undo history: the saved files are opened after the walk.
    for (const SavedOnWalk& each : saved) {
        std::string shown;
        const bool opened = Open(each.file, &shown);
        EXPECT_TRUE(opened) << shown << "\nafter:\n" << each.commands;
        EXPECT_EQ(shown, "") << "after:\n" << each.commands;
        const std::string difference = FirstDifferentLine(each.held, WalkedDocumentText());
        EXPECT_EQ(difference, "") << "after:\n" << each.commands;
        // The first file that fails tells what went wrong; the later ones follow from it.
        if (!opened || !shown.empty() || !difference.empty()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GDocumentCommandWalkTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
