// The data bounds of each column pair that graphs plot, kept with what they were read from: the
// change stamps of the cells of the pair's columns and of their error columns, and the settings
// that decide which rows count and how far their error bars reach. A redraw or an autoscale
// over columns that have not changed since then reads no cell, where reading the bounds again
// visits every row, millions in a large data set.
//
// A pair's bounds are kept in a form that joins with the other pairs' exactly as one reading of
// all their rows in order would (see GPairBounds), so the bounds of several pairs are the same
// numbers, to the last bit, whether they come from here or from that reading.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

class GColumn;

// The bounds of one pair's points (x low, x high, y low, y high, error bars included when
// asked), as a reading of the rows in order makes them: each end starts at the first point's
// and takes a later point's only when it lies strictly beyond, so a tie keeps the earlier (of
// 0 and -0, the first) and a not-a-number end, once taken, stays. Each end keeps the first
// point's value and the one the reading keeps among the values that are numbers, which is
// what joining the pair's bounds to those of the pairs before it needs.
struct GPairBounds {
    static constexpr int kXLow = 0;
    static constexpr int kXHigh = 1;
    static constexpr int kYLow = 2;
    static constexpr int kYHigh = 3;

    bool found = false;      // some row is a point
    double first[4] = {};    // the first point's ends
    double kept[4] = {};     // the ends kept among the values that are numbers
    bool anyNumber[4] = {};  // some value of that end is a number

    // The next point's ends, in row order.
    void Note(const double ends[4]);
    // Joins these bounds, of a pair read after those in `range` (x low, x high in range[0..1],
    // y low, y high in range[2..3]), to them; `found` tells whether range holds any yet.
    void JoinInto(double range[4], bool* found) const;
};

class GDataBoundsCache {
public:
    // What one column of a pair reads into the bounds.
    struct ColumnInputs {
        const GColumn* column = nullptr;
        std::uint64_t cellsStamp = 0;
        bool treatAsText = false;
        // Only when its error bars count: the error settings and the error column's cells.
        bool withErrors = false;
        bool useErrors = false;
        bool errorFixed = false;
        bool errorConstant = false;
        std::uint64_t errorValueBits = 0;
        int errorColumnID = 0;
        const GColumn* errorColumn = nullptr;
        std::uint64_t errorCellsStamp = 0;

        bool operator==(const ColumnInputs&) const = default;
    };
    struct Inputs {
        ColumnInputs x;
        ColumnInputs y;

        bool operator==(const Inputs&) const = default;
    };

    // The bounds kept for the pair when they were read from the same inputs; null otherwise.
    const GPairBounds* Find(int xID, int yID, const Inputs& inputs) const;
    void Keep(int xID, int yID, const Inputs& inputs, const GPairBounds& bounds);

private:
    // Pairs no graph plots any longer are let go all at once past this many.
    static constexpr std::size_t kMostPairs = 1024;

    struct Entry {
        Inputs inputs;
        GPairBounds bounds;
    };
    // By x column, y column, and whether each one's error bars count.
    using Key = std::tuple<int, int, bool, bool>;
    std::map<Key, Entry> m_Pairs;
};
