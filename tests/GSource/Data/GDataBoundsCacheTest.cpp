// The data bounds a graph reads for its autoscale are kept per column pair until the pair's
// cells or settings change: after any edit the bounds read are, to the last bit, those a
// reading of every row in order gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// Ends are kept in the order x low, x high, y low, y high. The starting values 1e25 and -1e25 are
// part of the expected result: with no usable row they stay as they are, and the tests compare
// them too, even when found is false.
struct BoundsReadOnce {
    bool found = false;
    double range[4] = {1e25, -1e25, 1e25, -1e25};
};

// The bounds as one reading of the rows of every pair in order makes them, written out here
// apart from the data world's reading.
BoundsReadOnce ReadEveryRowForBounds(GDataWorld* world, const std::vector<GTracePair>& pairs,
                                     bool withXErrors, bool withYErrors)
{
    BoundsReadOnce out;
    for (const GTracePair& pair : pairs) {
        const GColumn* x = world->GetColumn(pair.m_nBaseColumnID);
        const GColumn* y = world->GetColumn(pair.m_nTraceObjectID);
        if (x == nullptr || y == nullptr)
            continue;
        const GColumn* xErrors = world->GetColumn(x->GetErrorColumnID());
        const GColumn* yErrors = world->GetColumn(y->GetErrorColumnID());
        const bool xText = x->IsTextColumn();
        const bool yText = y->IsTextColumn();
        // A text column takes part with its text cells as well as its numbers; in any other column
        // only a valid number counts.
        const auto usable = [](const GColumn* c, bool text, int row) {
            return c->IsValidNumber(row) || (text && c->IsValidText(row));
        };
        // A text column is placed by row number counted from 1, whatever its cells hold, so row 0
        // gives 1.0 and row 4 gives 5.0.
        const auto coordinate = [](const GColumn* c, bool text, int row) {
            double value = 0.0;
            c->GetValue(row, &value);
            return text ? static_cast<double>(row + 1) : value;
        };
        // Rows beyond the shorter column have no partner and are left out: 7 cells against 6 reads
        // rows 0 to 5.
        const int rows = std::min(x->GetCellCount(), y->GetCellCount());
        for (int row = 0; row < rows; ++row) {
            if (!usable(x, xText, row) || !usable(y, yText, row))
                continue;
            const double ex = withXErrors ? x->GetErrorAmount(row, xErrors) : 0.0;
            const double ey = withYErrors ? y->GetErrorAmount(row, yErrors) : 0.0;
            const double xv = coordinate(x, xText, row);
            const double yv = coordinate(y, yText, row);
            // Even places hold low ends and odd places high ends, which the loop below relies on.
            // An x of 2 with an error of 0.5 gives 1.5 and 2.5; without errors both ends are the
            // value itself.
            const double ends[4] = {xv - ex, xv + ex, yv - ey, yv + ey};
            for (int end = 0; end < 4; ++end) {
                // The first usable row replaces the starting values instead of being compared with
                // them. Compared, a lone 1e300 would leave the low end at 1e25, since min(1e25,
                // 1e300) is 1e25.
                if (!out.found)
                    out.range[end] = ends[end];
                else if (end % 2 == 0)
                    out.range[end] = std::min(out.range[end], ends[end]);
                else
                    out.range[end] = std::max(out.range[end], ends[end]);
            }
            out.found = true;
        }
    }
    return out;
}

// Comparing with == would take 0 and -0 as equal and would fail NaN against NaN. The bits tell the
// two zeros apart, and any NaN matches any other whatever its payload.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// One seeded generator feeds every choice, so a failing step can be reached again with the same
// seed and the same standard library. Adding or removing a draw anywhere shifts all the edits
// after it.
class BoundsCacheRandomEdits {
public:
    explicit BoundsCacheRandomEdits(std::uint32_t seed) : m_Random(seed) {}

    // Gives 0 to count - 1. The count must be at least 1, or the distribution is given an upper
    // end below its lower one.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }

    // About one value in three comes from the table, which holds what ordinary numbers rarely
    // meet: both zeros, NaN, infinity and sizes far beyond the 1e25 the bounds start from.
    double AnyValue()
    {
        static const double values[] = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.0,
                                        2.5,
                                        1e300,
                                        -1e300,
                                        7.0,
                                        -3.25,
                                        1e-300,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity()};
        if (Pick(3) == 0)
            return values[Pick(static_cast<int>(std::size(values)))];
        return std::uniform_real_distribution<double>(-100.0, 100.0)(m_Random);
    }

    // One edit of a cell, of the rows or of a setting the bounds depend on.
    std::string Edit(GColumn* column, int errorColumnID)
    {
        const int rows = std::max(1, column->GetCellCount());
        // The row may lie up to two places past the end: with 6 cells it runs from 0 to 7. Strike
        // and delete pull it back to the last row; setting a value or text uses it as drawn.
        const int row = Pick(rows + 2);
        // Three of the twelve draws set a value, so plain edits come up three times as often as
        // each other kind.
        switch (Pick(12)) {
        case 0:
        case 1:
        case 2: column->SetValue(row, AnyValue()); return "value";
        case 3: column->SetCellFromText(row, "text"); return "text";
        case 4: column->SetCellFromText(row, ""); return "empty";
        case 5: column->SetCellStatus(std::min(row, rows - 1), kCellStruckThrough); return "strike";
        case 6:
            // Both ends are clamped the same way, so the first never passes the last. With 6
            // cells, row 4 and a draw of 2 the span is 4 to 5.
            column->DeleteCells(std::min(row, rows - 1), std::min(row + Pick(3), rows - 1));
            return "delete";
        case 7: column->AppendValue(AnyValue(), 1 + Pick(3)); return "append";
        case 8: column->SetTreatAsText(!column->IsTreatAsText()); return "treat as text";
        case 9:
            column->SetUseErrorCalculations(Pick(3) != 0);
            column->SetErrorFixed(Pick(2) == 0);
            column->SetErrorConstant(Pick(2) == 0);
            return "error settings";
        case 10: column->SetErrorValue(AnyValue()); return "error value";
        // The column edited may be the error column itself, so it can be set to take its errors
        // from its own cells.
        default: column->SetErrorColumnID(Pick(2) == 0 ? errorColumnID : 0); return "error column";
        }
    }

private:
    std::mt19937 m_Random;
};

class GDataBoundsCacheTest : public DataWorldFixture {};

}  // namespace

TEST_F(GDataBoundsCacheTest, BoundsAfterEveryEditAndUndoAreThoseOfReadingEveryRow)
{
    GDataSet* set = m_Build.Set("Run");
    // Y starts with an empty cell, a text and a struck cell, and E is one row longer than the
    // others, so skipped rows and unequal lengths are met from the first step.
    GColumn* columns[3] = {
        m_Build.Column(set, "X", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}),
        m_Build.Column(set, "Y", {6.0, -2.0, Cell::Empty(), "t", Cell::Struck(9.0), 0.5}),
        m_Build.Column(set, "E", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}),
    };
    const int x = columns[0]->GetID();
    const int y = columns[1]->GetID();
    const int e = columns[2]->GetID();
    // The lists cover a single pair, the same pair both ways round, three pairs sharing columns,
    // and a column against itself. One edit therefore touches several pairs at once, some of them
    // only through one side.
    const std::vector<std::vector<GTracePair>> pairLists = {
        {{x, y}}, {{x, y}, {y, x}}, {{e, y}, {x, y}, {x, e}}, {{y, y}}};
    BoundsCacheRandomEdits random(20261216);
    int32_t undoKind = GPageMsg::kEditCell;
    for (int step = 0; step < 1500; ++step) {
        GColumn* column = columns[random.Pick(3)];
        std::string edit;
        if (random.Pick(15) == 0) {
            // An undo step over a few edits, then its undo: the cells come back from the step.
            ASSERT_EQ(column->Message(GUndoMsg::kRecordUndo, &undoKind), 1);
            for (int i = 0; i < 3; ++i)
                random.Edit(column, e);
            column->Message(GUndoMsg::kUndo, &undoKind);
            edit = "undo";
        } else {
            edit = random.Edit(column, e);
        }
        for (const auto& pairs : pairLists) {
            // The two low bits choose the errors: 1 asks for x errors only, 2 for y errors only, 3
            // for both. Each combination must keep its own bounds, as the four are read in turn
            // with no edit between them.
            for (int withErrors = 0; withErrors < 4; ++withErrors) {
                const bool wx = (withErrors & 1) != 0;
                const bool wy = (withErrors & 2) != 0;
                // Worked out afresh from the cells after the edit, so nothing kept from an earlier
                // step can slip into the expected values.
                const BoundsReadOnce expected = ReadEveryRowForBounds(World(), pairs, wx, wy);
                // Twice: the second reading finds the bounds the first one kept.
                for (int reading = 0; reading < 2; ++reading) {
                    // These start at 0 and not at the 1e25 of the expected result. When no row is
                    // usable the call must still write its ranges, or the comparison below fails.
                    double xRange[2] = {0, 0};
                    double yRange[2] = {0, 0};
                    const bool found = World()->GetDataBounds(pairs, xRange, yRange, wx, wy);
                    const double got[4] = {xRange[0], xRange[1], yRange[0], yRange[1]};
                    ASSERT_EQ(found, expected.found) << "step " << step << " " << edit;
                    for (int end = 0; end < 4; ++end) {
                        ASSERT_TRUE(SameBits(got[end], expected.range[end]))
                            << "step " << step << " after " << edit << " end " << end << ": "
                            << got[end] << " where reading every row gives " << expected.range[end]
                            << " (pairs " << pairs.size() << ", errors " << withErrors << ")";
                    }
                }
            }
        }
    }
}

// Joining bounds pair by pair follows a reading in order where ends tie (0 and -0) or are not
// numbers (an error amount that is not a number).
TEST_F(GDataBoundsCacheTest, JoinedBoundsKeepTiesAndNotANumberAsAReadingInOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the third case 3, NaN, 1, 5 read straight through gives 1 to 5, because the NaN comes
    // after a number. Taken alone, the second pair starts with NaN and would stay there, so
    // joining finished pair bounds has to know more than their ends.
    const struct {
        const char* name;
        std::vector<std::vector<double>> pairs;  // the x values of each pair's points
    } cases[] = {
        {"0 then -0", {{0.0}, {-0.0}}},
        {"-0 then 0", {{-0.0, 1.0}, {0.0}}},
        {"a later pair starting with NaN", {{3.0}, {nan, 1.0, 5.0}}},
        {"the first pair starting with NaN", {{nan, 1.0}, {-4.0}}},
        {"NaN inside", {{2.0, nan, -1.0}, {nan}, {7.0, nan}}},
        {"no points, then points", {{}, {nan}, {1.0}}},
    };
    for (const auto& c : cases) {
        double joined[4] = {1e25, -1e25, 1e25, -1e25};
        bool joinedFound = false;
        double read[4] = {1e25, -1e25, 1e25, -1e25};
        bool readFound = false;
        // Two results grow side by side: joined takes one GPairBounds per pair, while read runs
        // over the points of all pairs as if they were one list.
        for (const auto& points : c.pairs) {
            GPairBounds bounds;
            for (const double v : points) {
                // The y value is the x value negated, so each case also runs mirrored: 0 then -0
                // in x is -0 then 0 in y, and ties are tried on low and high ends in both orders.
                const double ends[4] = {v, v, -v, -v};
                bounds.Note(ends);
                for (int end = 0; end < 4; ++end) {
                    if (!readFound)
                        read[end] = ends[end];
                    else if (end % 2 == 0)
                        read[end] = std::min(read[end], ends[end]);
                    else
                        read[end] = std::max(read[end], ends[end]);
                }
                readFound = true;
            }
            // Also called for a pair without points, which must change neither the ends nor the
            // found flag.
            bounds.JoinInto(joined, &joinedFound);
        }
        EXPECT_EQ(joinedFound, readFound) << c.name;
        for (int end = 0; end < 4; ++end)
            EXPECT_TRUE(SameBits(joined[end], read[end]))
                << c.name << " end " << end << ": " << joined[end] << " against " << read[end];
    }
}
