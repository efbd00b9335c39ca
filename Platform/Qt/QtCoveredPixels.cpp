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
    m_Differing.assign(m_Stride * (static_cast<std::size_t>(std::max(0, m_Area.height())) + 1), 0);
    Look();
}

void QtCoveredPixels::Look()
{
    m_DrawnSinceLook = 0;
    const int width = m_Area.width();
    for (int row = 0; row < m_Area.height(); ++row) {
        const auto* pixels =
            reinterpret_cast<const QRgb*>(m_Image.constScanLine(m_Area.top() + row)) +
            m_Area.left();
        const std::uint32_t* above = &m_Differing[static_cast<std::size_t>(row) * m_Stride];
        std::uint32_t* here = &m_Differing[static_cast<std::size_t>(row + 1) * m_Stride];
        std::uint32_t inRow = 0;
        for (int column = 0; column < width; ++column) {
            inRow += (pixels[column] | m_IgnoredBits) != m_Colour ? 1 : 0;
            here[column + 1] = above[column + 1] + inRow;
        }
    }
}

bool QtCoveredPixels::CountDrawn(QPoint a, QPoint b, int width)
{
    const std::int64_t length =
        std::max(std::abs(std::int64_t{b.x()} - a.x()), std::abs(std::int64_t{b.y()} - a.y()));
    m_DrawnSinceLook += (length + 1) * std::max(1, width);
    return m_DrawnSinceLook >= static_cast<std::int64_t>(m_Area.width()) * m_Area.height();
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
    const int endRow = bottom - m_Area.top() + 1;
    const std::uint32_t differing =
        DifferingBefore(endColumn, endRow) - DifferingBefore(firstColumn, endRow) -
        DifferingBefore(endColumn, firstRow) + DifferingBefore(firstColumn, firstRow);
    return differing == 0;
}

}  // namespace Platform
