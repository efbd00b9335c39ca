// The forms in which a data table shows numbers that came the user's way: a file imported with
// File > Import, a calculated column made with Data > New Calculated Column. Each number shows
// no figure that was never written or computed, two different numbers never show alike where
// the column has room to tell them apart, and a narrower column never shows more figures than a
// wide one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Platform/FileDialogs.h"
#include "Resources/StringIDs.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"

namespace {

namespace fs = std::filesystem;

// Every character is this many pixels wide on the recording canvas.
constexpr int kFormsCharacterWidth = 9;

class GUITableNumberFormsTest : public TableOnPageFixture {
protected:
    void SetUp() override
    {
        TableOnPageFixture::SetUp();
        EnsureGuiApplication();
        Table()->SetBounds(GDoubleRect(0.5, 0.5, 7.5, 7.5));
        m_File = fs::temp_directory_path() /
                 ("tabulix-number-forms-" + std::to_string(::getpid()) + ".txt");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove(m_File, ignored);
        TableOnPageFixture::TearDown();
    }

    // The file imported as File > Import > Text File imports it, the user choosing it; the
    // columns of the data set it gave.
    std::vector<GColumn*> ImportAsTheUserDoes(const std::string& text)
    {
        std::ofstream(m_File, std::ios::binary) << text;
        m_Fakes.m_FileDialogs.ExpectOpen(Platform::FileDialogChoice{true, m_File.string(), false});
        EXPECT_EQ(Command(GSourceMsg::kImportText), 0);
        std::vector<GColumn*> columns;
        const GStdObjectList sets = World()->GetChildren();
        auto* set = sets.empty() ? nullptr : dynamic_cast<GDataSet*>(sets.back());
        if (set == nullptr)
            return columns;
        for (int id : set->GetColumnIDs())
            columns.push_back(set->GetColumn(id));
        return columns;
    }

    // The column shown alone in the table, this wide; the texts its cells draw on the screen,
    // or on paper.
    std::vector<std::string> ShownCells(GColumn* column, double inches, bool paper = false)
    {
        Table()->SetColumns({column->GetID()}, true);
        Table()->SetColumnWidth(column->GetID(), inches);
        RecordingCanvas canvas(Platform::CanvasSize{800, 800});
        canvas.SetCharacterWidth(kFormsCharacterWidth);
        if (paper) {
            canvas.SetPrinting(true);
            canvas.SetPixelsPerInch(100);
        }
        Page()->SetCDC(&canvas);
        Table()->OSDraw();
        Page()->SetCDC(nullptr);
        // Cell texts are drawn against a side of their cell, headers and row numbers centred.
        std::vector<std::string> texts;
        for (const RecordedCall& call : canvas.CallsNamed("DrawText"))
            if ((call.values[4] & Platform::DT_CENTER) == 0 && !call.text.empty())
                texts.push_back(call.text);
        return texts;
    }

    fs::path m_File;
};

}  // namespace

// Numbers of a file written with up to sixteen places: the column shows them in its places
// where they show the number as written, never with the binary expansion's noise in another
// form (4.8200000000000003E+000, 1.2300000000000001E+001), and never two as one
// (3.15831019342046E+002 for both 315.83101934204581 and 315.83101934204592).
TEST_F(GUITableNumberFormsTest, ImportedNumbersShowNoFigureNeverWrittenAndNoTwoAlike)
{
    const struct {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {
        {"3.4530000000000003\n4.82\n3.109\n", {"3.4530000000000003", "4.82", "3.109"}},
        {"0.1234567890123456\n12.3\n", {"0.1234567890123456", "12.3"}},
        {"315.83101934204581\n315.83101934204592\n", {"315.8310193420458", "315.8310193420459"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<GColumn*> columns = ImportAsTheUserDoes(c.text);
        ASSERT_EQ(columns.size(), 1u);
        GColumn* column = columns.front();
        const std::vector<std::string> shown = ShownCells(column, 2.5);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ShownCells(column, 2.5, true), shown);
        // Each text reads back as the very number the cell holds.
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(column->GetCellCount()));
        for (int row = 0; row < column->GetCellCount(); ++row) {
            double read = 0.0;
            ASSERT_TRUE(ParseDouble(shown[static_cast<std::size_t>(row)], &read));
            EXPECT_EQ(read, column->GetValueAt(row)) << shown[static_cast<std::size_t>(row)];
        }
    }
}

// Columns written as writers write them, each cell as the table shows it: no figure that was
// not written (the binary expansion's 0.10000000000000001 or zeros beyond the fifteen figures a
// double holds, from a column shown in seventeen figures), and no fewer figures than written
// where a column of mixed magnitudes holds a small number written with an exponent (0.000000005
// for both 5.47e-09 and 4.58e-09, 0.000001 for 5.324e-07): significant figures there. The
// columns whose places show every number as written keep them.
TEST_F(GUITableNumberFormsTest, ImportedColumnsShowEachNumberAsWritten)
{
    const struct {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {
        // After a leading 0, small numbers written with exponents.
        {"0\n1.10e-07\n5.47e-09\n4.58e-09\n", {"0", "1.10E-007", "5.47E-009", "4.58E-009"}},
        {"0.123456\n0.5\n5.324e-07\n", {"0.123456", "0.500000", "5.32400E-007"}},
        // Written with eighteen or nineteen figures: shown in seventeen.
        {"0.123456789012345678\n0.1\n20.18195\n1\n",
         {"0.12345678901234568", "0.1", "20.18195", "1"}},
        {"1.000000000000000000e+00\n1.000000000000000056e-01\n2.018195000000000050e+01\n"
         "-4.580000000000000141e-09\n",
         {"1", "0.1", "20.18195", "-4.58E-009"}},
        // Right before, and kept: places where they show every number written.
        {"0.10000000000000001\n20.181950000000001\n1\n", {"0.1", "20.18195", "1"}},
        {"0.5\n0.25\n12345.678\n1.5e-12\n", {"0.500", "0.250", "12345.678", "1.500E-012"}},
        {"1.5\n2.25\n3\n", {"1.50", "2.25", "3.00"}},
        {"0\n1.5e-3\n2.25e-4\n", {"0.000000", "0.001500", "0.000225"}},
        {"6.02e23\n1.5e-3\n", {"6.02E+023", "0.00150"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<GColumn*> columns = ImportAsTheUserDoes(c.text);
        ASSERT_EQ(columns.size(), 1u);
        GColumn* column = columns.front();
        const std::vector<std::string> shown = ShownCells(column, 2.5);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ShownCells(column, 2.5, true), shown);
        // Each text reads back as the very number the cell holds, so no two show alike.
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(column->GetCellCount()));
        for (int row = 0; row < column->GetCellCount(); ++row) {
            double read = 0.0;
            ASSERT_TRUE(ParseDouble(shown[static_cast<std::size_t>(row)], &read));
            EXPECT_EQ(read, column->GetValueAt(row)) << shown[static_cast<std::size_t>(row)];
        }
    }
}

// A calculated column over a second data set, in the three significant figures its dialog
// offers: narrow, it showed 1190 and 1205; widened, 1.19E+003 and 1.20E+003. It shows one form
// at every width and on paper: the exponent form where it fits, else the mark, never more
// figures where the column is narrower.
TEST_F(GUITableNumberFormsTest, ACalculatedColumnShowsNoMoreFiguresWhereItIsNarrower)
{
    GDataSet* first = m_Build.Set("Resistor 1");
    m_Build.Column(first, "V", {1.0, 2.0});
    GDataSet* second = m_Build.Set("Resistor 2");
    m_Build.Column(second, "V", {1190.0, 1205.0, 1190.0, 1205.0, 1196.0, 1200.0, 1203.0, 1198.0});
    DefineCalculatedColumn(second, "R", "\"V\"*1");
    GColumn* resistance = second->FindColumnByName("R");
    ASSERT_NE(resistance, nullptr);
    ASSERT_FALSE(resistance->IsPrecisionDecimal());
    ASSERT_EQ(resistance->GetPrecision(), 3);

    const std::vector<std::string> wide = ShownCells(resistance, 2.5);
    EXPECT_EQ(wide, (std::vector<std::string>{"1.19E+003", "1.20E+003", "1.19E+003", "1.20E+003",
                                              "1.20E+003", "1.20E+003", "1.20E+003", "1.20E+003"}));
    const std::string mark = LoadResourceString(GStringID::kNumberDoesNotFit);
    for (const double inches : {0.3, 0.5, 0.6, 0.8, 1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "column of " << inches << " inch");
        for (const bool paper : {false, true}) {
            const std::vector<std::string> shown = ShownCells(resistance, inches, paper);
            ASSERT_EQ(shown.size(), wide.size());
            for (std::size_t row = 0; row < shown.size(); ++row)
                EXPECT_TRUE(shown[row] == wide[row] || shown[row] == mark) << shown[row];
        }
    }
}
