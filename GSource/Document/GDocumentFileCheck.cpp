#include "GSource/Document/GDocumentFileCheck.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnCellsCheck.h"
#include "GSource/Document/GDocumentElementCheck.h"
#include "GSource/PageObjects/GUIGroup.h"

namespace {

// The cell values the walk looked through whole, by the stream position where each begins,
// and their rows' numbers (GColumnCellsCheck::TakeReadAhead).
struct CheckedCells {
    std::string_view text;  // all of the stream's text
    std::unordered_set<std::streamoff> whole;
    GFileIO::ReadAheadNumbers& numbers;
};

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

// Reads the value of the ColumnCells element whose begin tag was just read. Its text up to the
// first "<" (all of it, unless it is damaged) is looked through where it stands in the stream's
// text and passed over; the rest comes from the reader piece by piece, as a damaged value's does.
// Answers the number of its cell lines when the value is whole.
std::optional<std::size_t> TakeCells(GFileIO& reader, CheckedCells& cells)
{
    const int line = reader.GetLine();
    const bool damagedBefore = reader.IsDamaged();
    const std::streamoff start = reader.GetStreamPosition();
    GColumnCellsCheck check;
    std::string_view inPlace;
    if (start >= 0 && static_cast<std::size_t>(start) < cells.text.size()) {
        const std::string_view rest = cells.text.substr(static_cast<std::size_t>(start));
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
    cells.whole.insert(start);
    GFileIO::ReadAheadCells read = check.TakeReadAhead();
    const std::size_t lines = read.numbers.size();
    if (lines == 0)
        return lines;
    if (read.textSize == inPlace.size())
        read.text = inPlace;
    cells.numbers.insert_or_assign(start, std::move(read));
    return lines;
}

// Walks the elements of the Document element whose begin tag was just read, up to its end
// tag, without recursion, so that any depth of nesting is only counted, looking through every
// value and identifier on the way; the number of pages. Groups nested deeper than the Group
// command makes them are damage.
int WalkDocumentElement(GFileIO& reader, CheckedCells& cells)
{
    GDocumentElementCheck elements;
    elements.Take(reader, GXMBLTag::kDocument);
    int pages = 0;
    // How many elements were open when each enclosing group began, innermost last.
    std::vector<int> groups;
    while (reader.GetOpenElementCount() > 0) {
        const int tag = reader.ReadTag();
        if (tag == -3)
            break;
        while (!groups.empty() && groups.back() > reader.GetOpenElementCount())
            groups.pop_back();
        if (tag == GXMBLTag::kPage && reader.GetOpenElementCount() == 2)
            ++pages;
        if (tag == GXMBLTag::kPageGroup) {
            groups.push_back(reader.GetOpenElementCount());
            if (static_cast<int>(groups.size()) > GUIGroup::kMaxNestingDepth) {
                reader.ReportDamage();
                break;
            }
        }
        if (tag == GXMBLTag::kColumnCells) {
            const int line = reader.GetLine();
            elements.NoteCellLines(reader, TakeCells(reader, cells), line);
        } else
            elements.Take(reader, tag);
    }
    // After an early stop the objects past it were never seen: a reference to one of them
    // is no damage, and would name a line before the real one.
    if (!reader.IsDamaged())
        elements.CheckReferences(reader);
    return pages;
}

// Whether a file whose first element is not Document still holds a document's elements: then
// it is a document whose beginning was damaged.
bool HoldsDocumentElements(GFileIO& reader)
{
    for (int tag = reader.ReadTag(); tag != -3; tag = reader.ReadTag()) {
        if (tag == GXMBLTag::kDocument || tag == GXMBLTag::kPage)
            return true;
    }
    return false;
}

// The line (from 1) of the first cell line that no save writes, 0 when every one is. Reading
// would take such a line for an empty cell. The cells are looked through where they stand in
// the text: their elements are known whole. Values that the walk found whole (by where they
// begin) are not looked through again.
int FirstDamagedCellLine(std::string_view all, const std::unordered_set<std::streamoff>& whole)
{
    static const std::string begin = "<" + GetXMBLTagName(GXMBLTag::kColumnCells) + ">";
    static const std::string end = "</" + GetXMBLTagName(GXMBLTag::kColumnCells) + ">";
    for (std::size_t at = all.find(begin); at != std::string_view::npos; at = all.find(begin, at)) {
        at += begin.size();
        const std::size_t stop = all.find(end, at);
        if (stop == std::string_view::npos)
            return 0;
        const std::size_t damaged = whole.contains(static_cast<std::streamoff>(at))
                                        ? std::string_view::npos
                                        : GColumn::FindDamagedCellLine(all.substr(at, stop - at));
        if (damaged != std::string_view::npos)
            return 1 + static_cast<int>(std::count(all.begin(), all.begin() + at + damaged, '\n'));
        at = stop + end.size();
    }
    return 0;
}

}  // namespace

GDocumentFileCheck GDocumentFileCheck::Of(std::istringstream& in)
{
    GFileIO reader(&in);
    GDocumentFileCheck check;
    const int first = reader.ReadTag();
    const int firstLine = reader.GetLine();
    if (first != GXMBLTag::kDocument) {
        if (HoldsDocumentElements(reader)) {
            check.kind = Kind::kDamaged;
            check.damageLine = firstLine;
        }
        return check;
    }
    CheckedCells cells{in.view(), {}, check.cellNumbers};
    const int pages = WalkDocumentElement(reader, cells);
    reader.CheckNothingFollows();
    if (reader.IsDamaged()) {
        check.kind = Kind::kDamaged;
        check.damageLine = reader.GetDamageLine();
    } else if (pages > 0) {
        check.damageLine = FirstDamagedCellLine(in.view(), cells.whole);
        check.kind = check.damageLine > 0 ? Kind::kDamaged : Kind::kWhole;
    }
    // Only a document that is read keeps what was converted on the way.
    if (check.kind != Kind::kWhole)
        check.cellNumbers.clear();
    return check;
}
