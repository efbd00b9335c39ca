#include "GSource/Document/GDocumentFileCheck.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Document/GCheckedCellValues.h"
#include "GSource/Document/GDocumentElementCheck.h"
#include "GSource/PageObjects/GUIGroup.h"

namespace {

// Walks the elements of the Document element whose begin tag was just read, up to its end
// tag, without recursion, so that any depth of nesting is only counted, looking through every
// value and identifier on the way; the number of pages. Groups nested deeper than the Group
// command makes them are damage.
int WalkDocumentElement(GFileIO& reader, GCheckedCellValues& cells,
                        std::vector<GDocumentElementCheck::DanglingReference>* dangling)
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
            elements.NoteCellLines(reader, cells.Take(reader), line);
        } else
            elements.Take(reader, tag);
    }
    // After an early stop the objects past it were never seen: a reference to one of them
    // is no damage, and would name a line before the real one.
    if (!reader.IsDamaged()) {
        elements.CheckReferences(reader);
        *dangling = elements.FindDanglingReferences();
    }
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
int FirstDamagedCellLine(std::string_view all, const GCheckedCellValues& cells)
{
    static const std::string begin = "<" + GetXMBLTagName(GXMBLTag::kColumnCells) + ">";
    static const std::string end = "</" + GetXMBLTagName(GXMBLTag::kColumnCells) + ">";
    for (std::size_t at = all.find(begin); at != std::string_view::npos; at = all.find(begin, at)) {
        at += begin.size();
        const std::size_t stop = all.find(end, at);
        if (stop == std::string_view::npos)
            return 0;
        const std::size_t damaged = cells.IsWhole(static_cast<std::streamoff>(at))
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
    GCheckedCellValues cells(in.view(), check.cellNumbers);
    const int pages = WalkDocumentElement(reader, cells, &check.dangling);
    reader.CheckNothingFollows();
    if (reader.IsDamaged()) {
        check.kind = Kind::kDamaged;
        check.damageLine = reader.GetDamageLine();
    } else if (pages > 0) {
        check.damageLine = FirstDamagedCellLine(in.view(), cells);
        check.kind = check.damageLine > 0 ? Kind::kDamaged : Kind::kWhole;
    }
    // Only a document that is read keeps what was converted on the way.
    if (check.kind != Kind::kWhole)
        check.cellNumbers.clear();
    return check;
}
