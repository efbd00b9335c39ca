// The look through a cell value where it stands in a stream's text (GCheckedCellValues), which
// took the place of reading the value whole and finding its damaged line in the copy: on random
// values both answer the same (whole, how many lines, the line of the damage) and leave the
// reader at the same place.
#include "GSource/Document/GCheckedCellValues.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RandomCellValue.h"

namespace {

// What a look through a value found, and where it left the reader.
struct CellsOutcome {
    bool endDamaged = false;            // the value did not end with its end tag
    std::optional<std::size_t> lines;   // a whole value's cell lines
    int damageLine = 0;                 // the first line no save writes, for a damaged value
    int reportedLine = 0;  // the reader's damage line
    int lineAfter = 0;
    int nextTag = 0;

    bool operator==(const CellsOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CellsOutcome& outcome)
{
    return out << "end damaged " << outcome.endDamaged << ", lines "
               << (outcome.lines ? std::to_string(*outcome.lines) : "none") << ", damage line "
               << outcome.damageLine << ", reported " << outcome.reportedLine << ", line after " << outcome.lineAfter << ", next tag "
               << outcome.nextTag;
}

// A column element holding the value, with an element after the cells.
std::string ColumnText(const std::string& value)
{
    return "<DataColumn>\n<ColumnCells>" + value + "</ColumnCells>\n<ColumnUnits>m</ColumnUnits>\n"
           "</DataColumn>\n";
}

// The reader at the value of the text's ColumnCells element.
void ReadToCells(GFileIO& reader)
{
    EXPECT_EQ(reader.ReadTag(), GXMBLTag::kDataColumn);
    EXPECT_EQ(reader.ReadTag(), GXMBLTag::kColumnCells);
}

void NoteWhereLeft(GFileIO& reader, CellsOutcome& outcome)
{
    outcome.reportedLine = reader.GetDamageLine();
    outcome.lineAfter = reader.GetLine();
    outcome.nextTag = reader.ReadTag();
}

// The way it was done before: the value read whole into a string and looked through there.
CellsOutcome ReadWholeAndLookThrough(const std::string& value)
{
    DocumentTextReader text(ColumnText(value));
    GFileIO& reader = text.Reader();
    ReadToCells(reader);
    CellsOutcome outcome;
    const int line = reader.GetLine();
    const std::string cells = reader.ReadContents();
    if (reader.IsDamaged()) {
        // The damage was the element's, reported at its start.
        reader.ReportDamage(line);
        outcome.endDamaged = true;
    } else if (const std::size_t damaged = GColumn::FindDamagedCellLine(cells);
               damaged == std::string::npos) {
        outcome.lines = GColumn::CountCellLines(cells);
    } else {
        outcome.damageLine =
            line + static_cast<int>(std::count(cells.begin(), cells.begin() + damaged, '\n'));
    }
    NoteWhereLeft(reader, outcome);
    return outcome;
}

// The look through the value in place; the numbers it kept, when asked to keep them.
CellsOutcome LookThroughInPlace(const std::string& value, bool keep,
                                GFileIO::ReadAheadNumbers& numbers)
{
    DocumentTextReader text(ColumnText(value));
    GFileIO& reader = text.Reader();
    ReadToCells(reader);
    GCheckedCellValues cells(text.Stream().view(), numbers);
    cells.SetKeepingNumbers(keep);
    cells.SetJudgingAsRead(true);
    CellsOutcome outcome;
    const int line = reader.GetLine();
    const std::streamoff start = reader.GetStreamPosition();
    outcome.lines = cells.Take(reader);
    if (reader.IsDamaged()) {
        outcome.endDamaged = true;
        outcome.lines.reset();
    } else if (!outcome.lines.has_value()) {
        outcome.damageLine = line + cells.GetLineEndsBeforeDamage();
    }
    EXPECT_EQ(cells.IsWhole(start), outcome.lines.has_value());
    NoteWhereLeft(reader, outcome);
    return outcome;
}

class GCheckedCellValuesTest : public CoreFixture {};

}  // namespace

TEST_F(GCheckedCellValuesTest, AnswersAsReadingTheValueWholeDidOnRandomValues)
{
    std::mt19937_64 random(116);
    int whole = 0;
    int damagedLines = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string value = RandomCellValue(random);
        SCOPED_TRACE("value: " + value);
        const CellsOutcome before = ReadWholeAndLookThrough(value);
        for (bool keep : {true, false}) {
            GFileIO::ReadAheadNumbers numbers;
            ASSERT_EQ(LookThroughInPlace(value, keep, numbers), before);
            // The numbers of a whole value of lines are kept when asked, one a line; a value with
            // a CR or a "<" is read as the reader reads it, which converts its numbers itself.
            const bool kept = keep && before.lines.value_or(0) > 0 &&
                              value.find_first_of("\r<") == std::string::npos;
            ASSERT_EQ(numbers.size(), kept ? 1u : 0u);
            if (kept)
                EXPECT_EQ(numbers.begin()->second.numbers.size(), *before.lines);
        }
        whole += before.lines.has_value() ? 1 : 0;
        damagedLines += before.damageLine > 0 ? 1 : 0;
    }
    // The values cover every answer.
    EXPECT_GT(whole, 300);
    EXPECT_GT(damagedLines, 300);
}
