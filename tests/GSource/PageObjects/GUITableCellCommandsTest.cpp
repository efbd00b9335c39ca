// Edit > Delete and Edit > Clear on a data table's selected cells: each column changes in one
// pass and announces once, the results are those of removing and emptying the cells one row at a
// time, and deleting every cell of a column that others are computed from asks first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberedNameChooser.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/RecordingObject.h"

namespace {

class GUITableCellCommandsTest : public TableOnPageFixture {
protected:
    void SetUp() override
    {
        TableOnPageFixture::SetUp();
        m_pSet = m_Build.Set("Run");
    }
    void Show(const std::vector<GColumn*>& columns)
    {
        std::list<int> ids;
        for (GColumn* column : columns)
            ids.push_back(column->GetID());
        Table()->SetColumns(ids, true);
        Target(Table());
    }
    // Whole columns, as clicking their headers selects them.
    void SelectWhole(const std::vector<GColumn*>& columns)
    {
        GDataSelection selection{true, {}};
        for (GColumn* column : columns)
            selection.columns.push_back({column->GetID(), {0}, {column->GetCellCount() - 1}});
        Table()->SetSelection(selection);
    }

    GDataSet* m_pSet = nullptr;
};

using CellCommandsColumn = std::vector<std::string>;

// A cell written out whole: value (bits), status, kind and text.
std::string CellCommandsCellText(const GCell& cell)
{
    char value[32];
    std::snprintf(value, sizeof value, "%a", cell.GetValue());
    return std::string(value) + "|" + std::to_string(cell.GetStatus()) + "|" +
           std::to_string(cell.GetKind()) + "|" + cell.GetText();
}

std::vector<std::string> CellCommandsCells(const GColumn& column)
{
    std::vector<std::string> cells;
    for (const GCell& cell : column.GetCells())
        cells.push_back(CellCommandsCellText(cell));
    return cells;
}

// The cells as Delete and Clear left them when they went one row (Delete) or one range (Clear)
// at a time: each range ordered low to high, Delete taking each named row once, highest first.
std::vector<std::string> CellCommandsRowByRow(const GColumn& before,
                                              const std::vector<GColumnSelection>& selections,
                                              bool clear)
{
    GColumn column;
    column.SetCells(before.GetCells());
    for (const GColumnSelection& selected : selections) {
        std::set<int> rows;
        for (std::size_t i = 0; i < selected.firstRows.size(); ++i) {
            const int low = std::min(selected.firstRows[i], selected.lastRows[i]);
            const int high = std::max(selected.firstRows[i], selected.lastRows[i]);
            if (high < 0)
                continue;
            if (clear) {
                column.ClearCells(std::max(low, 0), high);
                continue;
            }
            for (int row = std::max(low, 0); row <= std::min(high, column.GetCellCount() - 1);
                 ++row)
                rows.insert(row);
        }
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            column.DeleteCells(*row, *row);
    }
    return CellCommandsCells(column);
}

// Random cells of every kind: numbers (some showing a cached display text), texts (some keeping
// a number's value), empty, struck-through cells and cells of a status a cell rarely has; or a
// column of one kind alone (valid numbers, or texts), each kept in its own compact way.
void CellCommandsFillRandomly(GColumn* column, std::mt19937& random, int rows)
{
    std::vector<GCell> cells;
    const int flavour = std::uniform_int_distribution<int>(0, 3)(random);
    std::uniform_int_distribution<int> kind(0, 10);
    for (int row = 0; row < rows; ++row) {
        GCell cell;
        const int chosen = flavour == 1 ? 9 : flavour == 2 ? 0 : kind(random);
        switch (chosen) {
        case 0: cell.SetText("t" + std::to_string(row)); break;
        case 1:
            cell.SetText("");
            cell.SetStatus(kCellEmpty);
            break;
        case 2:
            cell.SetValue(row * 0.5);
            cell.SetStatus(kCellStruckThrough);
            break;
        case 3:
            cell.SetValue(row + 0.75);
            cell.SetText("k" + std::to_string(row));
            break;
        case 4:
            cell.SetValue(-row - 0.5);
            cell.SetStatus(9);
            break;
        default: cell.SetValue(row * 1.25 - 7.0); break;
        }
        cells.push_back(cell);
    }
    column->SetCells(cells);
    // Painting caches the display texts of some number cells.
    if (flavour != 1)
        for (int row = 0; row < rows; row += 3)
            column->GetCellDisplayText(row);
}

}  // namespace

// Over random selections of many ranges on many columns (ranges dragged either way,
// overlapping, past the end, a column selected twice), Delete and Clear leave exactly the
// cells that going one row or range at a time left; Undo brings every cell back and Redo
// the result again.
TEST_F(GUITableCellCommandsTest, OnePassDeleteAndClearEqualGoingRowByRow)
{
    std::mt19937 random(124);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const bool clear = round % 2 == 0;
        Command(GUndoMsg::kEmptyUndoAndRedoStacks);
        GDataSet* set = m_Build.Set("Random");
        std::vector<GColumn*> columns;
        for (int c = 0; c < 3; ++c) {
            columns.push_back(m_Build.Column(set, "C" + std::to_string(c)));
            CellCommandsFillRandomly(columns.back(), random,
                                     std::uniform_int_distribution<int>(1, 40)(random));
        }
        Show(columns);
        GDataSelection selection{true, {}};
        std::uniform_int_distribution<int> row(-2, 45);
        const int selected = std::uniform_int_distribution<int>(1, 4)(random);
        for (int s = 0; s < selected; ++s) {
            GColumnSelection column{columns[random() % columns.size()]->GetID(), {}, {}};
            const int ranges = std::uniform_int_distribution<int>(1, 5)(random);
            for (int r = 0; r < ranges; ++r) {
                column.firstRows.push_back(row(random));
                column.lastRows.push_back(row(random));
            }
            selection.columns.push_back(column);
        }
        std::map<int, std::vector<std::string>> before;
        std::map<int, std::vector<std::string>> expected;
        for (GColumn* column : columns) {
            std::vector<GColumnSelection> own;
            for (const GColumnSelection& each : selection.columns)
                if (each.columnID == column->GetID())
                    own.push_back(each);
            before[column->GetID()] = CellCommandsCells(*column);
            expected[column->GetID()] = CellCommandsRowByRow(*column, own, clear);
        }
        Table()->SetSelection(selection);
        ASSERT_EQ(Command(clear ? GCoreMsg::kEditClear : GCoreMsg::kEditDelete), 1);
        const auto check = [&](const std::map<int, std::vector<std::string>>& cells, bool emptiedGo,
                               const char* when) {
            for (const auto& [id, want] : cells) {
                GColumn* column = World()->GetColumn(id);
                // Delete takes a column it leaves without cells.
                if (emptiedGo && want.empty()) {
                    EXPECT_EQ(column, nullptr) << when;
                    continue;
                }
                ASSERT_NE(column, nullptr) << when;
                EXPECT_EQ(CellCommandsCells(*column), want) << when << " column " << id;
            }
        };
        check(expected, !clear, "after the command");
        Command(GUndoMsg::kUndo);
        check(before, false, "after Undo");
        Command(GUndoMsg::kRedo);
        check(expected, !clear, "after Redo");
    }
}

// Delete and Clear over a whole column, or over many ranges, change the column in one pass and
// announce it once: what is computed from it is computed once, not once a row (a 10^7-row
// column took minutes, growing with the square of its rows).
TEST_F(GUITableCellCommandsTest, DeleteAndClearAnnounceEachColumnOnce)
{
    GColumn* x = m_Build.Column(m_pSet, "X");
    GColumn* y = m_Build.Column(m_pSet, "Y");
    std::vector<double> values(300);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>(i);
    x->SetValues(0, values);
    y->SetValues(0, values);
    DefineCalculatedColumn(m_pSet, "D", "2*\"Y\"");
    GColumn* d = m_pSet->FindColumnByName("D");
    ASSERT_NE(d, nullptr);
    Show({x, y, d});
    RecordingObject* fromY = Listen(y);
    RecordingObject* fromD = Listen(d);
    struct Case {
        const char* what;
        int32_t command;
        GDataSelection selection;
        int rowsLeft;
    };
    GDataSelection manyRanges{true, {{y->GetID(), {}, {}}}};
    for (int row = 0; row < 200; row += 2) {
        manyRanges.columns.front().firstRows.push_back(row);
        manyRanges.columns.front().lastRows.push_back(row);
    }
    const Case cases[] = {
        {"Delete of all rows but the last", GCoreMsg::kEditDelete,
         GDataSelection{true, {{y->GetID(), {0}, {298}}}}, 1},
        {"Clear of the whole column", GCoreMsg::kEditClear,
         GDataSelection{true, {{y->GetID(), {0}, {299}}}}, 300},
        {"Delete of every other row", GCoreMsg::kEditDelete, manyRanges, 200},
        {"Clear of every other row", GCoreMsg::kEditClear, manyRanges, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        y->SetValues(0, values);
        std::vector<GCell> cells(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            cells[i].SetValue(values[i]);
        y->SetCells(cells);
        y->Broadcast(GDataMsg::kDataObjectChangedData, y);
        fromY->m_Received.clear();
        fromD->m_Received.clear();
        Table()->SetSelection(c.selection);
        ASSERT_EQ(Command(c.command), 1);
        EXPECT_EQ(y->GetCellCount(), c.rowsLeft);
        EXPECT_EQ(fromY->CountOf(GDataMsg::kDataObjectChangedData), 1);
        // One computation of D, which announces the rows it drops as well as its new cells.
        EXPECT_GE(fromD->CountOf(GDataMsg::kDataObjectChangedData), 1);
        EXPECT_LE(fromD->CountOf(GDataMsg::kDataObjectChangedData), 2);
        // D follows Y: twice each valid number of Y.
        ASSERT_EQ(d->GetCellCount(), y->GetCellCount());
        for (int row = 0; row < y->GetCellCount(); ++row) {
            double value = 0.0;
            EXPECT_EQ(d->GetValue(row, &value), y->GetValue(row, &value)) << row;
        }
    }
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
}

// Deleting every cell of a column deletes the column; a calculated column that reads it would go
// with it. Delete then asks, as Data > Delete Column asks, with the same question: No changes
// nothing and records no step, Yes deletes both as one step that Undo brings back whole. Clear
// keeps the column and asks nothing.
TEST_F(GUITableCellCommandsTest, DeletingAColumnOthersAreComputedFromAsksAsDeleteColumnDoes)
{
    GColumn* x = m_Build.Column(m_pSet, "X", {1.0, 2.0, 3.0});
    GColumn* y = m_Build.Column(m_pSet, "Y", {4.0, 5.0, 6.0});
    DefineCalculatedColumn(m_pSet, "D", "2*\"Y\"");
    GColumn* d = m_pSet->FindColumnByName("D");
    ASSERT_NE(d, nullptr);
    const int xID = x->GetID();
    const int yID = y->GetID();
    const int dID = d->GetID();
    Show({x, y});

    // The question Data > Delete Column asks, answered No there.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    const std::vector<int32_t> ids{yID};
    World()->DeleteIDs(&ids);
    ASSERT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);
    const Platform::MessageBoxRequest deleteColumnAsked = m_Fakes.m_Boxes.Shown().front();
    EXPECT_EQ(deleteColumnAsked.text,
              "These columns are computed from the columns you delete and will be deleted with "
              "them: Run:D.  Delete them all?");
    m_Fakes.m_Boxes.Forget();
    Command(GUndoMsg::kEmptyUndoAndRedoStacks);

    // Clear asks nothing.
    SelectWhole({y});
    Command(GCoreMsg::kEditClear);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
    EXPECT_EQ(Cells(y), (CellCommandsColumn{"<empty>", "<empty>", "<empty>"}));
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Cells(y), (CellCommandsColumn{"4", "5", "6"}));
    Command(GUndoMsg::kEmptyUndoAndRedoStacks);

    for (const Platform::MessageBoxAnswer answer :
         {Platform::MessageBoxAnswer::No, Platform::MessageBoxAnswer::Yes}) {
        const bool yes = answer == Platform::MessageBoxAnswer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        SelectWhole({World()->GetColumn(yID)});
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(answer);
        EXPECT_EQ(Command(GCoreMsg::kEditDelete), 1);
        ASSERT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);
        const Platform::MessageBoxRequest& asked = m_Fakes.m_Boxes.Shown().front();
        EXPECT_EQ(asked.text, deleteColumnAsked.text);
        EXPECT_EQ(asked.buttons, deleteColumnAsked.buttons);
        EXPECT_EQ(asked.defaultButton, deleteColumnAsked.defaultButton);
        EXPECT_EQ(World()->GetColumn(yID) == nullptr, yes);
        EXPECT_EQ(World()->GetColumn(dID) == nullptr, yes);
        EXPECT_EQ(GetUndoMenuText(), yes ? "Undo Delete" : "");
    }
    Command(GUndoMsg::kUndo);
    ASSERT_NE(World()->GetColumn(yID), nullptr);
    ASSERT_NE(World()->GetColumn(dID), nullptr);
    EXPECT_EQ(Cells(World()->GetColumn(yID)), (CellCommandsColumn{"4", "5", "6"}));
    EXPECT_EQ(Cells(World()->GetColumn(dID)), (CellCommandsColumn{"8", "10", "12"}));

    // A column nothing reads goes without a question.
    m_Fakes.m_Boxes.Forget();
    // X is looked up again: the command deletes it, so a pointer kept to it would dangle.
    ASSERT_NE(World()->GetColumn(xID), nullptr);
    SelectWhole({World()->GetColumn(xID)});
    Command(GCoreMsg::kEditDelete);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
    EXPECT_EQ(World()->GetColumn(xID), nullptr);
}

// A paste wider than the table makes new columns in the set of the line's last column, each
// named as a new column is named: "Column" when free, else "Column" and the first free number
// from 2, whatever names the set held before (numbered, with units, alike but not numbered
// forms). The names come from noting the set's names once for the whole paste; they equal a
// choice that looks at every name of the set for each new column, over random sets and widths.
TEST_F(GUITableCellCommandsTest, WidePasteNamesItsNewColumnsAsOneByOneNamingDoes)
{
    const std::vector<std::string> pool{"Column",    "Column 2",   "Column 3",
                                        "Column 10", "Column 0",   "Column 02",
                                        "Column -3", "Column 3 2", "Columns",
                                        "column 4",  "Column 5",   "Column 6",
                                        "Column 1",  "Column 9a",  "Column  7",
                                        "Column 8",  "Column 12",  "Column 99999999999999999999"};
    std::mt19937 random(2);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        GDataSet* set = m_Build.Set("Named");
        GColumn* anchor = m_Build.Column(set, "A", {1.0});
        const int existing = std::uniform_int_distribution<int>(0, 12)(random);
        for (int c = 0; c < existing; ++c) {
            const std::string& name = pool[random() % pool.size()];
            m_Build.Column(set, name, {}, random() % 3 == 0 ? "s" : "");
        }
        Show({anchor});
        Table()->SelectCell(anchor->GetID(), 0);
        // Lines of growing and shrinking widths: each wider line makes more columns.
        std::string text;
        int widest = 0;
        const int lines = std::uniform_int_distribution<int>(1, 4)(random);
        for (int line = 0; line < lines; ++line) {
            const int fields = std::uniform_int_distribution<int>(1, 30)(random);
            widest = std::max(widest, fields);
            for (int field = 0; field < fields; ++field)
                text += (field == 0 ? "" : "\t") + std::to_string(field);
            text += "\n";
        }
        // The names one-by-one naming gives: every name and name with units of the set looked
        // at for each new column.
        std::vector<std::string> taken;
        for (int id : set->GetColumnIDs()) {
            const GColumn* column = set->GetColumn(id);
            taken.push_back(column->GetName());
            taken.push_back(column->GetNameWithUnits());
        }
        std::vector<std::string> expected;
        for (int made = 1; made < widest; ++made) {
            GNumberedNameChooser chooser("Column");
            for (const std::string& name : taken)
                chooser.NoteTaken(name);
            expected.push_back(chooser.Choose());
            taken.push_back(expected.back());
        }
        const std::size_t before = set->GetColumnIDs().size();
        ASSERT_TRUE(CopyTextToClipboard(text, true));
        ASSERT_EQ(Command(GCoreMsg::kEditPaste), 1);
        const std::vector<int> ids = set->GetColumnIDs();
        ASSERT_EQ(ids.size(), before + expected.size());
        std::vector<std::string> names;
        for (std::size_t i = before; i < ids.size(); ++i)
            names.push_back(set->GetColumn(ids[i])->GetName());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(Table()->GetColumns().size(), 1 + expected.size());
    }
}

// A column Delete leaves without cells goes: it announces its going, not a change of its cells
// first, so that a calculated column reading it is not computed again (from no rows, for as many
// rows as the set has: seconds at 10^7 rows) only to go with it. A column the same command leaves
// with cells announces its change once, and what reads it follows; Undo brings every cell back.
TEST_F(GUITableCellCommandsTest, DeletingEveryCellComputesNothingFromTheColumnThatGoes)
{
    GColumn* y = m_Build.Column(m_pSet, "Y", {4.0, 5.0, 6.0});
    GColumn* z = m_Build.Column(m_pSet, "Z", {7.0, 8.0, 9.0});
    DefineCalculatedColumn(m_pSet, "D", "2*\"Y\"");
    DefineCalculatedColumn(m_pSet, "E", "2*\"Z\"");
    GColumn* d = m_pSet->FindColumnByName("D");
    GColumn* e = m_pSet->FindColumnByName("E");
    ASSERT_NE(d, nullptr);
    ASSERT_NE(e, nullptr);
    const int yID = y->GetID();
    const int dID = d->GetID();
    Show({y, z});
    RecordingObject* fromY = Listen(y);
    RecordingObject* fromD = Listen(d);
    RecordingObject* fromZ = Listen(z);
    RecordingObject* fromE = Listen(e);
    Command(GUndoMsg::kEmptyUndoAndRedoStacks);

    // Y whole and Z's first row.
    Table()->SetSelection(GDataSelection{true, {{yID, {0}, {2}}, {z->GetID(), {0}, {0}}}});
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    ASSERT_EQ(Command(GCoreMsg::kEditDelete), 1);
    EXPECT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);
    EXPECT_EQ(World()->GetColumn(yID), nullptr);
    EXPECT_EQ(World()->GetColumn(dID), nullptr);
    EXPECT_EQ(fromY->CountOf(GDataMsg::kDataObjectChangedData), 0);
    EXPECT_EQ(fromY->CountOf(GTempMsg::kObjectDeleted), 1);
    EXPECT_EQ(fromD->CountOf(GDataMsg::kDataObjectChangedData), 0);
    EXPECT_EQ(fromD->CountOf(GTempMsg::kObjectDeleted), 1);
    EXPECT_EQ(fromZ->CountOf(GDataMsg::kDataObjectChangedData), 1);
    EXPECT_GE(fromE->CountOf(GDataMsg::kDataObjectChangedData), 1);
    EXPECT_EQ(Cells(z), (CellCommandsColumn{"8", "9"}));
    EXPECT_EQ(Cells(e), (CellCommandsColumn{"16", "18"}));

    Command(GUndoMsg::kUndo);
    ASSERT_NE(World()->GetColumn(yID), nullptr);
    ASSERT_NE(World()->GetColumn(dID), nullptr);
    EXPECT_EQ(Cells(World()->GetColumn(yID)), (CellCommandsColumn{"4", "5", "6"}));
    EXPECT_EQ(Cells(World()->GetColumn(dID)), (CellCommandsColumn{"8", "10", "12"}));
    ASSERT_NE(m_pSet->FindColumnByName("Z"), nullptr);
    ASSERT_NE(m_pSet->FindColumnByName("E"), nullptr);
    EXPECT_EQ(Cells(m_pSet->FindColumnByName("Z")), (CellCommandsColumn{"7", "8", "9"}));
    EXPECT_EQ(Cells(m_pSet->FindColumnByName("E")), (CellCommandsColumn{"14", "16", "18"}));
}

// Delete and Clear of a few rows keep those rows in their undo step, not a copy of each column
// they touched: the cells the steps hold are the same few at 2 000 rows and at 40 000 (ten such
// commands at 10^7 rows held gigabytes). Undo gives every cell back exactly (numbers, texts,
// struck and empty cells, the calculated column that reads the column), and Redo the result.
TEST_F(GUITableCellCommandsTest, UndoStepsOfClearAndDeleteHoldTheirRowsAloneAtEverySize)
{
    struct Step {
        int32_t command;
        std::vector<int> firstRows;
        std::vector<int> lastRows;
        std::size_t rowsNamed;
    };
    const Step steps[] = {
        {GCoreMsg::kEditDelete, {3}, {3}, 1},
        {GCoreMsg::kEditDelete, {7, 6}, {6, 7}, 2},
        {GCoreMsg::kEditClear, {12, 40}, {14, 40}, 4},
        {GCoreMsg::kEditDelete, {9, 900}, {9, 901}, 3},
        {GCoreMsg::kEditClear, {1500}, {1504}, 5},
    };
    std::vector<std::size_t> heldAtSize;
    std::mt19937 random(132);
    for (const int rows : {2000, 40000}) {
        SCOPED_TRACE(rows);
        GDataSet* set = m_Build.Set("Sized");
        GColumn* x = m_Build.Column(set, "X");
        GColumn* y = m_Build.Column(set, "Y");
        std::vector<double> values(static_cast<std::size_t>(rows));
        for (double& value : values)
            value = std::uniform_real_distribution<double>(-5.0, 5.0)(random);
        x->SetValues(0, values);
        CellCommandsFillRandomly(y, random, rows);
        for (int row = 5; row < rows; row += 97)
            y->SetTextAt(row, "note " + std::to_string(row));
        DefineCalculatedColumn(set, "D", "2*\"Y\"+sin(\"X\")");
        GColumn* d = set->FindColumnByName("D");
        ASSERT_NE(d, nullptr);
        Show({x, y, d});
        Command(GUndoMsg::kEmptyUndoAndRedoStacks);
        const int ids[] = {x->GetID(), y->GetID(), d->GetID()};
        std::vector<std::map<int, std::vector<std::string>>> states;
        const auto state = [&] {
            std::map<int, std::vector<std::string>> cells;
            for (const int id : ids)
                cells[id] = CellCommandsCells(*World()->GetColumn(id));
            return cells;
        };
        states.push_back(state());
        std::size_t held = 0;
        for (const Step& step : steps) {
            GDataSelection selection{true, {}};
            for (const int id : {ids[0], ids[1]})
                selection.columns.push_back({id, step.firstRows, step.lastRows});
            Table()->SetSelection(selection);
            ASSERT_EQ(Command(step.command), 1);
            held += 2 * step.rowsNamed;
            EXPECT_EQ(World()->CountCellsHeldForUndo(), held);
            states.push_back(state());
        }
        heldAtSize.push_back(World()->CountCellsHeldForUndo());
        for (std::size_t undone = 1; undone < states.size(); ++undone) {
            Command(GUndoMsg::kUndo);
            const auto& want = states[states.size() - 1 - undone];
            for (const int id : ids)
                EXPECT_EQ(CellCommandsCells(*World()->GetColumn(id)), want.at(id))
                    << "undo " << undone << " column " << id;
        }
        // The steps now wait to be done again, holding no more than they did.
        EXPECT_LE(World()->CountCellsHeldForUndo(), held);
        for (std::size_t redone = 1; redone < states.size(); ++redone) {
            Command(GUndoMsg::kRedo);
            for (const int id : ids)
                EXPECT_EQ(CellCommandsCells(*World()->GetColumn(id)), states[redone].at(id))
                    << "redo " << redone << " column " << id;
        }
        EXPECT_EQ(World()->CountCellsHeldForUndo(), held);
    }
    EXPECT_EQ(heldAtSize.front(), heldAtSize.back());
}
