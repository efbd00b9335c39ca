// The widths a table's columns need to show their numbers whole: a paint reads a column's cells
// for them only when the cells or the column's number format changed, so that the paint of a
// table over millions of rows costs what that of a short one does, and the widths are always
// those a full measure finds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/PageObjects/GTableNumberShapes.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"

namespace {

class GTableNumberShapesTest : public TableOnPageFixture {
protected:
    // A column of `rows` numbers 0, 0.5, 1, ... in a set of its own, shown by the table.
    GColumn* ShowColumnOf(GUITable* table, const std::string& set, int rows)
    {
        GColumn* column = m_Build.Column(m_Build.Set(set), "Values");
        std::vector<double> values(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i)
            values[static_cast<std::size_t>(i)] = 0.5 * i;
        column->AppendValues(values);
        table->SetColumns({column->GetID()}, true);
        return column;
    }
    // The rows read for the numbers' widths during one paint of the table.
    std::uint64_t RowsReadByPaint(GUITable* table)
    {
        const std::uint64_t before = GTableNumberShapes::RowsReadInAll();
        Paint(table);
        return GTableNumberShapes::RowsReadInAll() - before;
    }
};

TEST_F(GTableNumberShapesTest, ARepaintOfATallTableReadsNoMoreRowsThanOfAShortOne)
{
    GUITable* shortTable = Table();
    GUITable* tallTable = AddTable(GDoubleRect(4.0, 0.5, 7.0, 7.5));
    ShowColumnOf(shortTable, "Short", 200);
    ShowColumnOf(tallTable, "Tall", 50000);
    Paint(shortTable);
    Paint(tallTable);

    // Scrolled down as the user scrolls, nothing changed in the cells.
    shortTable->SetStartIndex(100);
    tallTable->SetStartIndex(25000);
    EXPECT_EQ(RowsReadByPaint(tallTable), RowsReadByPaint(shortTable));
}

TEST_F(GTableNumberShapesTest, APastedWiderNumberWidensItsColumnAtTheNextPaint)
{
    GColumn* column = ShowColumnOf(Table(), "Run", 20);
    Target(Table());
    Paint();
    const double before = Table()->GetNumbersWidth(column->GetID());
    ASSERT_GT(before, 0.0);

    Table()->SelectCell(column->GetID(), 3);
    ASSERT_TRUE(CopyTextToClipboard("-123456789.125", true));
    ASSERT_EQ(Command(GCoreMsg::kEditPaste), 1);
    Paint();

    EXPECT_GT(Table()->GetNumbersWidth(column->GetID()), before);
}

// Random columns changed at random between paints: the widths a table keeps measuring are those
// of a table measuring every column afresh.
TEST_F(GTableNumberShapesTest, KeptWidthsAreThoseOfAFullMeasureOverRandomEdits)
{
    std::mt19937 random(132);
    GDataSet* set = m_Build.Set("Random");
    std::vector<GColumn*> columns;
    std::list<int> ids;
    for (int c = 0; c < 4; ++c) {
        GColumn* column = m_Build.Column(set, "C" + std::to_string(c));
        std::vector<double> values(static_cast<std::size_t>(50 + 40 * c));
        for (double& value : values)
            value = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                               std::uniform_int_distribution<int>(-20, 30)(random));
        column->AppendValues(values);
        columns.push_back(column);
        ids.push_back(column->GetID());
    }
    GUITable* fresh = AddTable(GDoubleRect(4.0, 0.5, 7.0, 7.5));
    Table()->SetColumns(ids, true);
    fresh->SetColumns(ids, true);
    Paint(fresh);
    const std::vector<std::string> texts = {"7",       "-0.000125", "1.5e-12", "word",
                                            "1234567", "-9e300",    "",        "3.25"};
    for (int round = 0; round < 60; ++round) {
        GColumn* column = columns[random() % columns.size()];
        const int rows = column->GetCellCount();
        const int row = static_cast<int>(random() % static_cast<unsigned>(rows + 1));
        switch (random() % 6) {
        case 0:
            column->SetValueAt(row % rows, std::ldexp(1.0 + static_cast<double>(random() % 1000),
                                                      static_cast<int>(random() % 40) - 20));
            break;
        case 1: column->SetCellFromText(row, texts[random() % texts.size()]); break;
        // A new number format lets go of the texts made in the old one, as Column Options do.
        case 2:
            column->SetPrecision(1 + static_cast<int>(random() % 9));
            column->ClearCachedTexts();
            break;
        case 3:
            column->SetPrecisionDecimal(random() % 2 == 0);
            column->ClearCachedTexts();
            break;
        case 4: column->ClearCells(row % rows, row % rows); break;
        default: column->AppendValues({static_cast<double>(random() % 100000) / 7.0}); break;
        }
        Paint();
        fresh->OSData()->m_NumberShapes = GTableNumberShapes();
        Paint(fresh);
        for (int id : ids)
            ASSERT_EQ(Table()->GetNumbersWidth(id), fresh->GetNumbersWidth(id))
                << "round " << round << ", column " << id;
    }
}

}  // namespace
