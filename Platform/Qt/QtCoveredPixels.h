// Which pixels of an image already hold a pen's colour, for a line drawn through millions of
// points. Where a sort has left a graph's points unordered, every segment crosses the plot, the
// plot is soon covered, and most later segments would only set pixels that already hold the
// colour: drawn in copy mode, such a segment changes nothing and can be passed over.
//
// The pixels are looked at as summed-area tables of those that differ from the colour, one for
// each band of rows, so that a box is answered with four reads a band, and a new look goes over
// only the bands that drawing has touched since the last. A look is due once the drawing since
// the last one has set about as many pixels as those bands hold, so looking never costs much
// more than drawing.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

namespace Platform {

class QtCoveredPixels {
public:
    // The largest area watched: a Letter sheet at 600 dots an inch (the PDF printer's), so that
    // a graph printed as the dots it covers passes over covered ones as the screen does; larger
    // surfaces are drawn plainly.
    static constexpr std::int64_t kMostPixels = 5100LL * 6600LL;
    // Rows in a band: few enough that a look after a level line goes over few pixels, enough
    // that a box over the whole area reads few bands.
    static constexpr int kBandRows = 32;

    // Watches `area` of `image` (clipped to the image) for `colour`, and looks at it once. The
    // image must hold RGB32 or premultiplied ARGB32 pixels and outlive the watch.
    QtCoveredPixels(const QImage& image, const QRect& area, QRgb colour);

    // True when every pixel within `reach` pixels of the straight line from a to b is outside
    // the area or held the colour at the last look. Pixels outside the area count as covered:
    // the caller draws nothing there.
    bool Covers(QPoint a, QPoint b, int reach) const;
    // Tells that the segment was drawn at `width`, which sets about its length times its width
    // in pixels; looks at the pixels again once that is due.
    void NoteDrawn(QPoint a, QPoint b, int width);

private:
    // Looks at the bands drawn over since the last look.
    void Look();
    // True when no pixel of the box (inclusive device coordinates) within the area differs.
    bool BoxCovered(int left, int top, int right, int bottom) const;
    // Covers for a piece of a segment: the piece's box grown by reach, else its two halves.
    bool PieceCovered(double ax, double ay, double bx, double by, int reach) const;
    // Counts the differing pixels of one band afresh.
    void LookAtBand(int band);
    // Of the band's table: the differing pixels in its first `rows` rows and `columns` columns.
    std::uint32_t DifferingBefore(int band, int columns, int rows) const
    {
        return m_Differing[m_BandOffset * band + static_cast<std::size_t>(rows) * m_Stride +
                           columns];
    }
    int BandCount() const;

    const QImage& m_Image;
    QRect m_Area;
    QRgb m_Colour;
    QRgb m_IgnoredBits;
    std::size_t m_Stride = 0;      // a table row: the area's width + 1
    std::size_t m_BandOffset = 0;  // a band's table: (rows in a band + 1) table rows
    std::vector<std::uint32_t> m_Differing;
    std::int64_t m_DrawnSinceLook = 0;
    // The bands drawn over since the last look (first > last: none).
    int m_FirstTouchedBand = 0;
    int m_LastTouchedBand = -1;
};

}  // namespace Platform
