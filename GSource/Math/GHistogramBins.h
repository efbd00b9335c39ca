// GHistogramBins: the one rule for a histogram's bin size and bin start wherever they are read
// (a document, a pasted fragment, the options, the in-place bin size, the counting itself), and
// the grid of bins they lay over the data. A value the rule refuses is never replaced by another
// in silence: a document holding it is damaged, and the user is asked for another.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class GHistogramBins {
public:
    // More bins than this over the data are refused: far fewer bins than points fill a graph,
    // and counting more would take seconds and memory for bars that no screen shows apart.
    static constexpr double kMaxBins = 1.0e5;

    // The number at the start of the text as the program's number reader takes it, but without
    // its magnitude limit, so that a value beyond it is refused rather than changed; NaN when
    // the text does not begin with a number.
    static double Read(const std::string& text);
    // A size the bins can be counted with: finite, above 0, and a magnitude that numbers keep
    // as they are (neither below 1e-26 nor above 1e25).
    static bool IsUsableSize(double size);
    // A start the bins can be counted from: finite, and 0 or a magnitude kept as it is.
    static bool IsUsableStart(double start);

    // The bins that hold values from minimum to maximum: the lower edge of the first and their
    // number. The grid passes through the start; a value on an edge belongs to the bin above it.
    struct Grid {
        double start = 0.0;
        double count = 0.0;
        // How the bins were laid, for placing values on them (BinOf): the equivalent start
        // next to 0, the first bin's number of whole sizes from it, the edge tolerance in bins.
        double nearStart = 0.0;
        double firstWhole = 0.0;
        double tolerance = 0.0;
    };
    static Grid Lay(double size, double start, double minimum, double maximum);
    // The bin of the grid that holds x, counted from 0; a value within the grid's tolerance
    // below an edge lies on it. Outside 0 to count - 1 for a value outside the laid range.
    static double BinOf(const Grid& grid, double size, double x);
    // The start of the same grid that lies within one size above 0 or on 0, exact in the
    // decimal figures of start and size (the start 1e12 with a size of 0.3 gives 0.1), so that
    // a far start loses none of the data's figures when the bins are counted.
    static double NearStart(double size, double start);
    // The lower edge of the bin that holds x: the start moved by whole sizes next to x, written
    // with no more decimals than the start and size have where the move left only rounding
    // behind, so that equivalent starts (0.1 and 1234567.1 for a size of 0.25) give one edge.
    static double EdgeBelow(double size, double start, double x);
    // Whether the bins over values from minimum to maximum stay within kMaxBins (true when
    // there are no values: minimum or maximum not finite).
    static bool FitsWithinLimit(double size, double start, double minimum, double maximum);
    // The smallest and the largest finite value; none when there is no finite value.
    static std::optional<std::pair<double, double>> FiniteRange(const std::vector<double>& values);
    // Whether q lies within the tolerance of the whole number.
    static bool IsNearWhole(double q, double whole, double tolerance)
    {
        return whole - tolerance < q && q < whole + tolerance;
    }
};
