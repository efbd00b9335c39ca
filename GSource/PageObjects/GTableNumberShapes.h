// The shapes of the numbers a table column shows in its first rows, each digit written as the
// font's widest one: the texts whose widths decide how wide the column must be to show its
// numbers whole. They are kept per column with what they were read from (the cells' change
// stamp, the column's number format and the widest digit), so that a paint over columns that
// have not changed reads none of their cells: only the few shapes are measured again, in the
// paint's own font.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

class GColumn;

class GTableNumberShapes {
public:
    // The rows a column's shapes are read from: enough for any table typed or collected by
    // hand, and a bound on the work for a column of millions.
    static constexpr int kRowsRead = 10000;

    // The distinct shapes of the column's numbers (in order), read again only when the
    // column's cells or number format, or the widest digit, changed since they were kept.
    const std::vector<std::string>& Of(GColumn& column, char widest);
    // Lets go of the columns not in the list (those the table no longer shows).
    void KeepOnly(const std::list<int>& columnIDs);

    // The rows read for shapes by every table since the program started: a count of work that
    // tests compare between tables of different sizes.
    static std::uint64_t RowsReadInAll();

private:
    // What the shapes were read from: any change reads them again.
    struct Source {
        std::uint64_t cellsStamp = 0;
        int precision = 0;
        bool decimal = false;
        char widest = '0';
        bool operator==(const Source&) const = default;
    };
    struct Kept {
        std::optional<Source> source;
        std::vector<std::string> shapes;
    };
    std::map<int, Kept> m_Kept;
};
