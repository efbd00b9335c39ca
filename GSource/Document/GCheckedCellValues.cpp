#include "GSource/Document/GCheckedCellValues.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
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

// The line ends before the first line of the cell value that no save writes; 0 for none.
int LineEndsBeforeDamage(std::string_view value)
{
    const std::size_t damaged = GColumn::FindDamagedCellLine(value);
    if (damaged == std::string_view::npos)
        return 0;
    return static_cast<int>(CountLineFeeds(value.substr(0, damaged)));
}

}  // namespace

std::optional<std::size_t> GCheckedCellValues::Take(GFileIO& reader)
{
    m_nLineEndsBeforeDamage = 0;
    if (m_bJudgeAsRead && !EndsAtItsEndTagWithoutCR(reader.GetStreamPosition()))
        return TakeAsRead(reader);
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
    if (start < 0 || !check.IsWhole()) {
        if (m_bJudgeAsRead)
            m_nLineEndsBeforeDamage = LineEndsBeforeDamage(inPlace);
        return std::nullopt;
    }
    m_Whole.insert(start);
    GFileIO::ReadAheadCells read = check.TakeReadAhead();
    const std::size_t lines = read.numbers.size();
    // Only a value looked through where it stands is passed over by the reader that takes its
    // numbers: the size of one handed over in pieces is not that of its text in the stream.
    if (lines == 0 || !m_bKeepNumbers || read.textSize != inPlace.size())
        return lines;
    read.text = inPlace;
    m_Numbers.insert_or_assign(start, std::move(read));
    return lines;
}

bool GCheckedCellValues::EndsAtItsEndTagWithoutCR(std::streamoff start) const
{
    static const std::string end = "</" + GetXMBLTagName(GXMBLTag::kColumnCells) + ">";
    if (start < 0 || static_cast<std::size_t>(start) >= m_Text.size())
        return false;
    const std::string_view rest = m_Text.substr(static_cast<std::size_t>(start));
    const std::size_t tag = rest.find('<');
    return tag != std::string_view::npos && rest.substr(tag).starts_with(end) &&
           rest.substr(0, tag).find('\r') == std::string_view::npos;
}

std::optional<std::size_t> GCheckedCellValues::TakeAsRead(GFileIO& reader)
{
    const int line = reader.GetLine();
    const bool damagedBefore = reader.IsDamaged();
    const std::streamoff start = reader.GetStreamPosition();
    const std::string cells = reader.ReadContents();
    if (!damagedBefore && reader.IsDamaged()) {
        reader.ReportDamage(line);
        return std::nullopt;
    }
    if (GColumn::FindDamagedCellLine(cells) != std::string::npos) {
        m_nLineEndsBeforeDamage = LineEndsBeforeDamage(cells);
        return std::nullopt;
    }
    m_Whole.insert(start);
    return GColumn::CountCellLines(cells);
}
