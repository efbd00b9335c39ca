#include "GSource/Document/GCheckedCellValues.h"

#include <algorithm>
#include <utility>

#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnCellsCheck.h"

namespace {

// How many rows a ColumnCells value holds, judged from the lines of its beginning and kept
// within the value's own size (at most one row a line, rows of fewer than eight characters
// may need more), so that the room for their numbers is asked for once without a count of
// its own over the whole value. Room asked for and not used is never touched.
std::size_t EstimatedRowCount(std::string_view value)
{
    constexpr std::size_t kSample = std::size_t{1} << 16;
    const std::size_t sampled = CountLineFeeds(value.substr(0, kSample));
    // A little more than the lines of the beginning promise, for lines that vary in length.
    const std::size_t estimate =
        value.size() <= kSample ? sampled : sampled * value.size() / kSample + sampled / 16;
    return std::min(estimate, value.size() / sizeof(double));
}

}  // namespace

std::optional<std::size_t> GCheckedCellValues::Take(GFileIO& reader)
{
    const int line = reader.GetLine();
    const bool damagedBefore = reader.IsDamaged();
    const std::streamoff start = reader.GetStreamPosition();
    GColumnCellsCheck check;
    std::string_view inPlace;
    if (start >= 0 && static_cast<std::size_t>(start) < m_Text.size()) {
        const std::string_view rest = m_Text.substr(static_cast<std::size_t>(start));
        const std::string_view value = rest.substr(0, rest.find('<'));
        check.Reserve(EstimatedRowCount(value));
        check.Take(value);
        // The check counts the line ends of a whole value as it reads its lines.
        const std::size_t lines = check.IsWhole() ? check.GetLineEndCount() : CountLineFeeds(value);
        if (reader.PassOverText(value.size(), static_cast<int>(lines)))
            inPlace = value;
        else
            check = GColumnCellsCheck();  // the reader hands the value over instead
    }
    reader.ReadContentsInPieces([&check](std::string_view piece) { check.Take(piece); });
    check.Finish();
    // The value's end tag was damaged: the damage is this element's.
    if (!damagedBefore && reader.IsDamaged())
        reader.ReportDamage(line);
    if (start < 0 || !check.IsWhole())
        return std::nullopt;
    m_Whole.insert(start);
    GFileIO::ReadAheadCells read = check.TakeReadAhead();
    const std::size_t lines = read.numbers.size();
    if (lines == 0 || !m_bKeepNumbers)
        return lines;
    if (read.textSize == inPlace.size())
        read.text = inPlace;
    m_Numbers.insert_or_assign(start, std::move(read));
    return lines;
}

int GCheckedCellValues::LineEndsBeforeDamagedLine(std::streamoff start) const
{
    if (start < 0 || static_cast<std::size_t>(start) >= m_Text.size())
        return 0;
    const std::string_view rest = m_Text.substr(static_cast<std::size_t>(start));
    const std::string_view value = rest.substr(0, rest.find('<'));
    const std::size_t damaged = GColumn::FindDamagedCellLine(value);
    if (damaged == std::string_view::npos)
        return 0;
    return static_cast<int>(CountLineFeeds(value.substr(0, damaged)));
}
