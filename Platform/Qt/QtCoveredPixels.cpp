#include "Platform/Qt/QtCoveredPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Platform {

namespace {

// A piece this long or shorter is not split further: its box is small enough that a differing
// pixel in it is most likely one the segment would set.
constexpr double kSmallestPiece = 8.0;

}  // namespace

QtCoveredPixels::QtCoveredPixels(const QImage& image, const QRect& area, QRgb colour)
    : m_Image(image), m_Area(area & image.rect()), m_Colour(colour | 0xFF000000),
      // Without alpha the top byte means nothing; premultiplied, a see-through pixel differs.
      m_IgnoredBits(image.format() == QImage::Format_RGB32 ? 0xFF000000 : 0)
{
    m_Stride = static_cast<std::size_t>(std::max(0, m_Area.width())) + 1;
    m_BandOffset = m_Stride * (kBandRows + 1);
    m_Differing.assign(m_BandOffset * static_cast<std::size_t>(BandCount()), 0);
    m_FirstTouchedBand = 0;
    m_LastTouchedBand = BandCount() - 1;
    Look();
}

int QtCoveredPixels::BandCount() const
{
    return (std::max(0, m_Area.height()) + kBandRows - 1) / kBandRows;
}

void QtCoveredPixels::Look()
{
    for (int band = m_FirstTouchedBand; band <= m_LastTouchedBand; ++band)
        LookAtBand(band);
    m_DrawnSinceLook = 0;
    m_FirstTouchedBand = 0;
    m_LastTouchedBand = -1;
}

void QtCoveredPixels::LookAtBand(int band)
{
    const int width = m_Area.width();
    const int firstRow = band * kBandRows;
    const int rows = std::min(kBandRows, m_Area.height() - firstRow);
    std::uint32_t* table = &m_Differing[m_BandOffset * band];
    for (int row = 0; row < rows; ++row) {
        const auto* pixels =
            reinterpret_cast<const QRgb*>(m_Image.constScanLine(m_Area.top() + firstRow + row)) +
            m_Area.left();
        const std::uint32_t* above = table + static_cast<std::size_t>(row) * m_Stride;
        std::uint32_t* here = table + static_cast<std::size_t>(row + 1) * m_Stride;
        std::uint32_t inRow = 0;
        for (int column = 0; column < width; ++column) {
            inRow += (pixels[column] | m_IgnoredBits) != m_Colour ? 1 : 0;
            here[column + 1] = above[column + 1] + inRow;
        }
    }
}

void QtCoveredPixels::NoteDrawn(QPoint a, QPoint b, int width)
{
    const std::int64_t length =
        std::max(std::abs(std::int64_t{b.x()} - a.x()), std::abs(std::int64_t{b.y()} - a.y()));
    m_DrawnSinceLook += (length + 1) * std::max(1, width);
    // The rows the segment may have set, as bands. A pen reaches half its width from the line
    // (a one-pixel pen a row, by rounding); the whole width is taken, a margin that holds for
    // every pen. A band looked at too often costs time only; one left out would keep pixels
    // the segment set counted as differing, which passes over fewer segments, never one more.
    const std::int64_t margin = std::max(1, width);
    const std::int64_t top = std::min<std::int64_t>(a.y(), b.y()) - margin - m_Area.top();
    const std::int64_t bottom = std::max<std::int64_t>(a.y(), b.y()) + margin - m_Area.top();
    const std::int64_t lastBand = BandCount() - 1;
    if (bottom >= 0 && top <= m_Area.height() - 1 && lastBand >= 0) {
        const int first = static_cast<int>(std::clamp<std::int64_t>(top / kBandRows, 0, lastBand));
        const int last =
            static_cast<int>(std::clamp<std::int64_t>(bottom / kBandRows, 0, lastBand));
        m_FirstTouchedBand =
            m_FirstTouchedBand > m_LastTouchedBand ? first : std::min(m_FirstTouchedBand, first);
        m_LastTouchedBand = std::max(m_LastTouchedBand, last);
    }
    const std::int64_t touchedBands = std::max(0, m_LastTouchedBand - m_FirstTouchedBand + 1);
    if (m_DrawnSinceLook >= touchedBands * kBandRows * m_Area.width())
        Look();
}

bool QtCoveredPixels::Covers(QPoint a, QPoint b, int reach) const
{
    return PieceCovered(a.x(), a.y(), b.x(), b.y(), std::max(0, reach));
}

bool QtCoveredPixels::PieceCovered(double ax, double ay, double bx, double by, int reach) const
{
    const double left = std::floor(std::min(ax, bx)) - reach;
    const double right = std::ceil(std::max(ax, bx)) + reach;
    const double top = std::floor(std::min(ay, by)) - reach;
    const double bottom = std::ceil(std::max(ay, by)) + reach;
    // The box clamped to the area first, so that a far end converts to int safely.
    const double areaLeft = m_Area.left();
    const double areaRight = m_Area.right();
    const double areaTop = m_Area.top();
    const double areaBottom = m_Area.bottom();
    if (right < areaLeft || left > areaRight || bottom < areaTop || top > areaBottom)
        return true;
    if (BoxCovered(static_cast<int>(std::max(left, areaLeft)),
                   static_cast<int>(std::max(top, areaTop)),
                   static_cast<int>(std::min(right, areaRight)),
                   static_cast<int>(std::min(bottom, areaBottom))))
        return true;
    if (std::max(std::abs(bx - ax), std::abs(by - ay)) <= kSmallestPiece)
        return false;
    const double middleX = (ax + bx) / 2.0;
    const double middleY = (ay + by) / 2.0;
    return PieceCovered(ax, ay, middleX, middleY, reach) &&
           PieceCovered(middleX, middleY, bx, by, reach);
}

bool QtCoveredPixels::BoxCovered(int left, int top, int right, int bottom) const
{
    const int firstColumn = left - m_Area.left();
    const int endColumn = right - m_Area.left() + 1;
    const int firstRow = top - m_Area.top();
    const int lastRow = bottom - m_Area.top();
    for (int band = firstRow / kBandRows; band <= lastRow / kBandRows; ++band) {
        const int bandTop = band * kBandRows;
        const int first = std::max(firstRow, bandTop) - bandTop;
        const int end = std::min(lastRow, bandTop + kBandRows - 1) - bandTop + 1;
        const std::uint32_t differing =
            DifferingBefore(band, endColumn, end) - DifferingBefore(band, firstColumn, end) -
            DifferingBefore(band, endColumn, first) + DifferingBefore(band, firstColumn, first);
        if (differing != 0)
            return false;
    }
    return true;
}

}  // namespace Platform
