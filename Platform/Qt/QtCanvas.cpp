#include "Platform/Qt/QtCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Platform/CanvasTextLayout.h"
#include "Platform/Qt/QtCoveredPixels.h"

namespace Platform {
namespace {

// Device coordinates are held within this range, far outside any surface, so that wild values
// neither wrap around nor overwhelm the painter.
constexpr std::int64_t kCoordinateLimit = 1 << 22;
constexpr std::int64_t kMaxMemoryPixels = 64LL * 1024 * 1024;
constexpr int kDefaultCellHeight = 16;
constexpr int kMaxFontPixels = 10000;

QRgb ToRgb(COLORREF color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }

COLORREF ToCOLORREF(QRgb rgb) { return MakeCOLORREF(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QRgb Monochrome(QRgb rgb) { return qGray(rgb) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }

std::int32_t Clamp(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// On and off runs of the one-pixel styled pens.
const std::vector<int>& DashPattern(int style)
{
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

Qt::PenStyle QtPenStyle(int style)
{
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QBrush ToQBrush(const CanvasBrush& brush)
{
    switch (brush.style) {
    case BS_NULL: return Qt::NoBrush;
    case BS_PATTERN: {
        QImage tile(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                tile.setPixel(x, y, ToRgb(brush.pattern[y * 8 + x]));
        }
        return QBrush(tile);
    }
    default: return QBrush(ToQColor(brush.color));
    }
}

// Clips the segment to the rectangle (Liang-Barsky); false when nothing of it is inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const QRect& area)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double t0 = 0.0;
    double t1 = 1.0;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{x0 - area.left(), area.right() - x0, y0 - area.top(),
                                  area.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const double startX = x0;
    const double startY = y0;
    x0 = startX + t0 * dx;
    y0 = startY + t0 * dy;
    x1 = startX + t1 * dx;
    y1 = startY + t1 * dy;
    return true;
}

}  // namespace

QtCanvas::QtCanvas(QImage* image, bool printing) : m_pImage(image), m_bPrinting(printing)
{
    if (m_pImage->format() != QImage::Format_RGB32 &&
        m_pImage->format() != QImage::Format_ARGB32_Premultiplied)
        *m_pImage = m_pImage->convertToFormat(QImage::Format_RGB32);
}

QtCanvas::QtCanvas(std::unique_ptr<QImage> image, bool monochrome)
    : m_pImage(image.get()), m_pOwnedImage(std::move(image)), m_bMonochrome(monochrome)
{}

QtCanvas::QtCanvas(QPainter* painter, bool printing) : m_pPainter(painter), m_bPrinting(printing) {}

QtCanvas::~QtCanvas() = default;

QImage QtCanvas::Image() const
{
    if (!IsRaster())
        return QImage();
    if (!m_bMonochrome)
        return *m_pImage;
    QImage copy = m_pImage->convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            line[x] = Monochrome(line[x]);
    }
    return copy;
}

// ---- State ----

CanvasPen QtCanvas::SelectPen(const CanvasPen& pen) { return std::exchange(m_State.pen, pen); }

CanvasBrush QtCanvas::SelectBrush(const CanvasBrush& brush)
{
    return std::exchange(m_State.brush, brush);
}

CanvasFont QtCanvas::SelectFont(const CanvasFont& font)
{
    return std::exchange(m_State.font, font);
}

COLORREF QtCanvas::SetTextColor(COLORREF color) { return std::exchange(m_State.textColor, color); }

COLORREF QtCanvas::SetBkColor(COLORREF color) { return std::exchange(m_State.bkColor, color); }

int QtCanvas::SetBkMode(int mode) { return std::exchange(m_State.bkMode, mode); }

int QtCanvas::SetROP2(int mode) { return std::exchange(m_State.rop, mode); }

int QtCanvas::SaveDC()
{
    m_SavedStates.push_back(m_State);
    return static_cast<int>(m_SavedStates.size());
}

bool QtCanvas::RestoreDC(int saved)
{
    const int count = static_cast<int>(m_SavedStates.size());
    const int index = saved < 0 ? count + saved + 1 : saved;
    if (index < 1 || index > count)
        return false;
    m_State = m_SavedStates[index - 1];
    m_SavedStates.resize(index - 1);
    return true;
}

void QtCanvas::IntersectClipRect(const CanvasRect& rect)
{
    const QRegion region(ToDeviceRect(rect));
    m_State.clip = m_State.clipped ? m_State.clip.intersected(region) : region;
    m_State.clipped = true;
}

void QtCanvas::ExcludeClipRect(const CanvasRect& rect)
{
    const QRegion base = m_State.clipped ? m_State.clip : QRegion(DeviceRect());
    m_State.clip = base.subtracted(QRegion(ToDeviceRect(rect)));
    m_State.clipped = true;
}

CanvasRect QtCanvas::GetClipBox() const
{
    const QRect box = EffectiveClip().boundingRect();
    const CanvasPoint o = m_State.origin;
    return CanvasRect{box.left() - o.x, box.top() - o.y, box.left() + box.width() - o.x,
                      box.top() + box.height() - o.y};
}

CanvasPoint QtCanvas::SetViewportOrg(CanvasPoint origin)
{
    return std::exchange(m_State.origin, origin);
}

QPaintDevice* QtCanvas::Device() const
{
    return IsRaster() ? static_cast<QPaintDevice*>(m_pImage) : m_pPainter->device();
}

CanvasSize QtCanvas::GetSize() const
{
    const QPaintDevice* device = Device();
    return device != nullptr ? CanvasSize{device->width(), device->height()} : CanvasSize{};
}

CanvasSize QtCanvas::GetPixelsPerInch() const
{
    const QPaintDevice* device = Device();
    return device != nullptr ? CanvasSize{device->logicalDpiX(), device->logicalDpiY()}
                             : CanvasSize{};
}

COLORREF QtCanvas::GetNearestColor(COLORREF color) const
{
    return m_bMonochrome ? ToCOLORREF(Monochrome(ToRgb(color))) : color;
}

QRect QtCanvas::DeviceRect() const
{
    const CanvasSize size = GetSize();
    return QRect(0, 0, size.cx, size.cy);
}

QRegion QtCanvas::EffectiveClip() const
{
    return m_State.clipped ? m_State.clip.intersected(DeviceRect()) : QRegion(DeviceRect());
}

// At least one pixel; at most the reach of a device coordinate, beyond which a wider pen
// covers no more of the surface and a shape's bounds grown by it would overflow.
int QtCanvas::PenWidth() const
{
    return static_cast<int>(std::clamp<std::int64_t>(m_State.pen.width, 1, kCoordinateLimit));
}

QPoint QtCanvas::ToDevice(std::int64_t x, std::int64_t y) const
{
    return QPoint(Clamp(x + m_State.origin.x), Clamp(y + m_State.origin.y));
}

QRect QtCanvas::ToDeviceRect(const CanvasRect& rect) const
{
    const QPoint a = ToDevice(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
    const QPoint b = ToDevice(std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

// ---- Painting machinery ----

template <class Draw>
void QtCanvas::Paint(Draw&& draw)
{
    if (IsRaster()) {
        QPainter painter(m_pImage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        if (m_State.clipped)
            painter.setClipRegion(m_State.clip);
        draw(painter);
        return;
    }
    m_pPainter->save();
    m_pPainter->setRenderHint(QPainter::Antialiasing, true);
    if (m_State.clipped)
        m_pPainter->setClipRegion(m_State.clip);
    draw(*m_pPainter);
    m_pPainter->restore();
}

template <class Draw>
void QtCanvas::PaintShape(const QRect& bounds, Draw&& draw, const std::vector<StyledPixel>* skip)
{
    if (!Inverting()) {
        Paint(draw);
        return;
    }
    const QRect area = bounds.intersected(EffectiveClip().boundingRect());
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-area.topLeft());
        draw(painter);
    }
    if (skip != nullptr) {
        for (const StyledPixel& pixel : *skip) {
            if (area.contains(pixel.x, pixel.y))
                mask.setPixel(pixel.x - area.left(), pixel.y - area.top(), 0);
        }
    }
    const PixelGate gate = MakePixelGate();
    const PixelRows rows = WritableRows();
    for (int y = 0; y < mask.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) != 0 && gate.Allows(area.left() + x, area.top() + y))
                ApplyDrawingMode(rows.At(area.left() + x, area.top() + y), line[x]);
        }
    }
}

QtCanvas::PixelGate QtCanvas::MakePixelGate() const
{
    PixelGate gate;
    gate.area = DeviceRect();
    if (!m_State.clipped)
        return gate;
    if (m_State.clip.rectCount() <= 1)
        gate.area &= m_State.clip.boundingRect();
    else
        gate.region = &m_State.clip;
    return gate;
}

void QtCanvas::PlotDevice(int x, int y, QRgb color)
{
    if (MakePixelGate().Allows(x, y))
        ApplyDrawingMode(WritableRows().At(x, y), color);
}

QtCanvas::PixelRows QtCanvas::WritableRows()
{
    return PixelRows{m_pImage->bits(), m_pImage->bytesPerLine()};
}

void QtCanvas::ApplyDrawingMode(QRgb* pixel, QRgb color) const
{
    switch (m_State.rop) {
    case R2_NOT: *pixel = ~*pixel | 0xFF000000; break;
    case R2_XORPEN: *pixel = (*pixel ^ color) | 0xFF000000; break;
    default: *pixel = color | 0xFF000000; break;
    }
}

void QtCanvas::PlotStyled(std::vector<StyledPixel>& pixels)
{
    if (pixels.empty())
        return;  // nothing to plot, on a surface that may have no image
    // Every pixel once, so that inverting modes invert it exactly once. Where every pixel
    // set gets the one pen colour in copy mode, a pixel set twice is the same pixel.
    const bool oneColour = m_State.bkMode != BK_OPAQUE ||
                           std::all_of(pixels.begin(), pixels.end(),
                                       [](const StyledPixel& pixel) { return pixel.on; });
    if (m_State.rop != R2_COPYPEN || !oneColour) {
        std::sort(pixels.begin(), pixels.end(), [](const StyledPixel& a, const StyledPixel& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        pixels.erase(std::unique(pixels.begin(), pixels.end(),
                                 [](const StyledPixel& a, const StyledPixel& b) {
                                     return a.x == b.x && a.y == b.y;
                                 }),
                     pixels.end());
    }
    const QRgb penColor = ToRgb(m_State.pen.color);
    const QRgb gapColor = ToRgb(m_State.bkColor);
    const PixelGate gate = MakePixelGate();
    const PixelRows rows = WritableRows();
    for (const StyledPixel& pixel : pixels) {
        if (!gate.Allows(pixel.x, pixel.y))
            continue;
        if (pixel.on)
            ApplyDrawingMode(rows.At(pixel.x, pixel.y), penColor);
        else if (m_State.bkMode == BK_OPAQUE)
            ApplyDrawingMode(rows.At(pixel.x, pixel.y), gapColor);
    }
}

QRect QtCanvas::ThinLineWalkedArea() const { return DeviceRect().adjusted(-2, -2, 2, 2); }

template <class Visit>
void QtCanvas::WalkThinLine(QPoint a, QPoint b, Visit&& visit) const
{
    // Only the part near the surface is walked, so a line to a far point stays cheap.
    double x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
    const QRect area = ThinLineWalkedArea();
    const bool endInside = area.contains(b);
    if (!ClipSegment(x0, y0, x1, y1, area))
        return;
    int x = static_cast<int>(std::lround(x0));
    int y = static_cast<int>(std::lround(y0));
    const int endX = static_cast<int>(std::lround(x1));
    const int endY = static_cast<int>(std::lround(y1));
    const int dx = std::abs(endX - x);
    const int dy = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1;
    const int stepY = y < endY ? 1 : -1;
    int error = dx + dy;
    while (true) {
        const bool atEnd = x == endX && y == endY;
        if (atEnd && endInside)
            break;  // the end point itself is not drawn
        visit(x, y);
        if (atEnd)
            break;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void QtCanvas::AppendThinLine(QPoint a, QPoint b, int& phase, std::vector<StyledPixel>& out) const
{
    const std::vector<int>& pattern = DashPattern(m_State.pen.style);
    int period = 0;
    for (int run : pattern)
        period += run;
    WalkThinLine(a, b, [&](int x, int y) {
        bool on = true;
        if (period > 0) {
            int offset = phase % period;
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                if (offset < pattern[i]) {
                    on = i % 2 == 0;
                    break;
                }
                offset -= pattern[i];
            }
        }
        out.push_back({x, y, on});
        ++phase;
    });
}

void QtCanvas::DrawLineSegment(QPoint a, QPoint b)
{
    if (!HasPen())
        return;
    if (IsRaster() && ThinPen()) {
        std::vector<StyledPixel>& pixels = m_ThinShapePixels;
        pixels.clear();
        int phase = 0;
        AppendThinLine(a, b, phase, pixels);
        PlotStyled(pixels);
        return;
    }
    const int width = PenWidth();
    const QRect bounds = QRect(a, b).normalized().adjusted(-width, -width, width, width);
    PaintShape(bounds, [&](QPainter& painter) {
        painter.setPen(WideLinePen());
        painter.drawLine(a, b);
    });
}

QPen QtCanvas::WideLinePen() const
{
    return QPen(ToQColor(m_State.pen.color), PenWidth(), QtPenStyle(m_State.pen.style),
                Qt::RoundCap, Qt::RoundJoin);
}

void QtCanvas::FillDeviceRect(const QRect& rect, const CanvasBrush& brush, bool useMode)
{
    if (rect.isEmpty() || brush.style == BS_NULL)
        return;
    const int savedMode = m_State.rop;
    if (!useMode)
        m_State.rop = R2_COPYPEN;
    if (!FillSolidDeviceRect(rect, brush))
        PaintShape(rect, [&](QPainter& painter) { painter.fillRect(rect, ToQBrush(brush)); });
    m_State.rop = savedMode;
}

// A painter costs more to set up than a small box costs to fill, and graphs fill one for each
// of tens of thousands of point symbols: a solid fill in copy mode on the surface sets the
// box's pixels inside the clip to the colour itself, as the painter would.
bool QtCanvas::FillSolidDeviceRect(const QRect& rect, const CanvasBrush& brush)
{
    if (!IsRaster() || brush.style != BS_SOLID || m_State.rop != R2_COPYPEN)
        return false;
    const PixelGate gate = MakePixelGate();
    const QRect area = rect & gate.area;
    if (area.isEmpty())
        return true;
    const PixelRows rows = WritableRows();
    const QRgb colour = ToRgb(brush.color) | 0xFF000000;
    const auto fill = [&](const QRect& box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::fill_n(rows.At(box.left(), y), box.width(), colour);
    };
    if (gate.region == nullptr) {
        fill(area);
        return true;
    }
    // The rectangles of a region do not overlap.
    for (const QRect& part : *gate.region)
        fill(area & part);
    return true;
}

// ---- Drawing ----

void QtCanvas::MoveTo(std::int32_t x, std::int32_t y) { m_State.position = {x, y}; }

void QtCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    DrawLineSegment(ToDevice(m_State.position.x, m_State.position.y), ToDevice(x, y));
    m_State.position = {x, y};
}

void QtCanvas::Polyline(const std::vector<CanvasPoint>& points)
{
    if (points.size() < 2 || !HasPen())
        return;
    if (IsRaster() && ThinPen()) {
        PlotThinPolyline(points);
        return;
    }
    if (Inverting()) {
        // Each segment inverts its own pixels, as separate lines do, so that a pixel two
        // segments share is inverted twice.
        for (std::size_t i = 1; i < points.size(); ++i)
            DrawLineSegment(ToDevice(points[i - 1].x, points[i - 1].y),
                            ToDevice(points[i].x, points[i].y));
        return;
    }
    // One painter strokes every segment on its own, with the round ends each separate line
    // has: the same pixels as line after line, without a painter for each of millions.
    const std::unique_ptr<QtCoveredPixels> covered = WatchCoveredPixels(points);
    const int width = PenWidth();
    // The pen's pixels are those whose centres lie within half its width of the line, which
    // runs through the centres of its end pixels: none lies further off in either direction.
    const int reach = width / 2;
    Paint([&](QPainter& painter) {
        painter.setPen(WideLinePen());
        for (std::size_t i = 1; i < points.size(); ++i) {
            const QPoint a = ToDevice(points[i - 1].x, points[i - 1].y);
            const QPoint b = ToDevice(points[i].x, points[i].y);
            if (covered && covered->Covers(a, b, reach))
                continue;
            painter.drawLine(a, b);
            if (covered)
                covered->NoteDrawn(a, b, width);
        }
    });
}

std::unique_ptr<QtCoveredPixels>
QtCanvas::WatchCoveredPixels(const std::vector<CanvasPoint>& points) const
{
    // Watching costs a look at the clip's pixels: worth it for long lines only.
    constexpr std::size_t kWatchedLinePoints = 1024;
    // Skipped segments must be ones that would set the pen's colour and nothing else: copy
    // mode, and no gaps for a one-pixel pen, whose pattern runs on from segment to segment.
    // (A wide pen's gaps are left as they are, and each segment starts its pattern anew.)
    if (points.size() < kWatchedLinePoints || !IsRaster() || m_State.rop != R2_COPYPEN ||
        (ThinPen() && !DashPattern(m_State.pen.style).empty()))
        return nullptr;
    // Only pixels near the line are set or looked at, a one-pixel line's within 2 of it, a wide
    // one's within half its width: the watch keeps a table of those, not of the whole clip (a
    // graph on a large window would otherwise cost a table of millions of pixels).
    const QRect area = LineReachInClip(points, std::max(2, PenWidth()));
    const std::int64_t areaPixels = static_cast<std::int64_t>(area.width()) * area.height();
    if (areaPixels > QtCoveredPixels::kMostPixels)
        return nullptr;
    // The watch costs a table of the area's pixels and a look at each of them: it pays where the
    // line sets many times the pixels the area holds (a line over unordered points crosses it
    // again and again), not where it runs across once, as an ordered trace of any length does.
    constexpr std::int64_t kWatchedDrawnPerAreaPixel = 4;
    if (!SetsMorePixelsThan(points, kWatchedDrawnPerAreaPixel * areaPixels))
        return nullptr;
    return std::make_unique<QtCoveredPixels>(*m_pImage, area, ToRgb(m_State.pen.color));
}

bool QtCanvas::SetsMorePixelsThan(const std::vector<CanvasPoint>& points, std::int64_t pixels) const
{
    // A segment sets about its longer side's pixels plus one in each of the pen's rows; the
    // count stops as soon as it passes.
    const std::int64_t width = std::max(1, PenWidth());
    std::int64_t set = 0;
    QPoint from = ToDevice(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size() && set <= pixels; ++i) {
        const QPoint to = ToDevice(points[i].x, points[i].y);
        const std::int64_t dx = std::abs(static_cast<std::int64_t>(to.x()) - from.x());
        const std::int64_t dy = std::abs(static_cast<std::int64_t>(to.y()) - from.y());
        set += (std::max(dx, dy) + 1) * width;
        from = to;
    }
    return set > pixels;
}

QRect QtCanvas::LineReachInClip(const std::vector<CanvasPoint>& points, int margin) const
{
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = right;
    for (const CanvasPoint& point : points) {
        const QPoint device = ToDevice(point.x, point.y);
        left = std::min<std::int64_t>(left, device.x());
        right = std::max<std::int64_t>(right, device.x());
        top = std::min<std::int64_t>(top, device.y());
        bottom = std::max<std::int64_t>(bottom, device.y());
    }
    const QRect clip = MakePixelGate().area;
    left = std::max<std::int64_t>(left - margin, clip.left());
    top = std::max<std::int64_t>(top - margin, clip.top());
    right = std::min<std::int64_t>(right + margin, clip.right());
    bottom = std::min<std::int64_t>(bottom + margin, clip.bottom());
    if (points.empty() || left > right || top > bottom)
        return {};
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                 QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

void QtCanvas::PlotThinPolyline(const std::vector<CanvasPoint>& points)
{
    if (const std::unique_ptr<QtCoveredPixels> covered = WatchCoveredPixels(points)) {
        PlotWatchedThinPolyline(points, *covered);
        return;
    }
    // Where no pixel has to be sorted out from its repeats, the pixels are plotted a piece at a
    // time: a line through millions of unordered points sets billions of them.
    constexpr std::size_t kPlottedPiece = 1 << 16;
    const bool repeatsHarmless =
        m_State.rop == R2_COPYPEN &&
        (m_State.bkMode != BK_OPAQUE || DashPattern(m_State.pen.style).empty());
    std::vector<StyledPixel>& pixels = m_ThinShapePixels;
    pixels.clear();
    int phase = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        AppendThinLine(ToDevice(points[i - 1].x, points[i - 1].y),
                       ToDevice(points[i].x, points[i].y), phase, pixels);
        if (repeatsHarmless && pixels.size() >= kPlottedPiece) {
            PlotStyled(pixels);
            pixels.clear();
        }
    }
    PlotStyled(pixels);
}

void QtCanvas::PlotWatchedThinPolyline(const std::vector<CanvasPoint>& points,
                                       QtCoveredPixels& covered)
{
    // Solid and in copy mode: every pixel is set to the pen's colour straight away, in any
    // order, however often.
    const QRgb colour = ToRgb(m_State.pen.color);
    const PixelGate gate = MakePixelGate();
    const PixelRows rows = WritableRows();
    const QRect walked = ThinLineWalkedArea();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint a = ToDevice(points[i - 1].x, points[i - 1].y);
        const QPoint b = ToDevice(points[i].x, points[i].y);
        // The pixels of a whole line are the nearest to it; a clipped end was rounded once more.
        const int reach = walked.contains(a) && walked.contains(b) ? 0 : 2;
        if (covered.Covers(a, b, reach))
            continue;
        WalkThinLine(a, b, [&](int x, int y) {
            if (gate.Allows(x, y))
                ApplyDrawingMode(rows.At(x, y), colour);
        });
        covered.NoteDrawn(a, b, 1);
    }
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& points)
{
    if (points.size() < 2)
        return;
    QPolygon polygon;
    for (const CanvasPoint& point : points)
        polygon << ToDevice(point.x, point.y);
    const int width = PenWidth();
    const QRect bounds = polygon.boundingRect().adjusted(-width, -width, width + 1, width + 1);
    const bool ownOutline = IsRaster() && ThinPen();
    // In copy mode, where every outline pixel gets the pen's one colour, the outline is plotted
    // an edge at a time after the fill: the pixels of all edges at once, each edge as long as
    // the polygon is wide, would take memory in proportion to edges times width.
    const bool edgeByEdge = ownOutline && HasPen() && !Inverting() &&
                            (m_State.bkMode != BK_OPAQUE || m_State.pen.style == PS_SOLID);
    std::vector<StyledPixel> outline;
    if (ownOutline && HasPen() && !edgeByEdge) {
        int phase = 0;
        for (int i = 0; i < polygon.size(); ++i)
            AppendThinLine(polygon[i], polygon[(i + 1) % polygon.size()], phase, outline);
    }
    PaintShape(
        bounds,
        [&](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQBrush(m_State.brush));
            if (!ownOutline && HasPen())
                painter.setPen(
                    QPen(ToQColor(m_State.pen.color), width, QtPenStyle(m_State.pen.style)));
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        },
        &outline);
    if (!edgeByEdge) {
        PlotStyled(outline);
        return;
    }
    int phase = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        outline.clear();
        AppendThinLine(polygon[i], polygon[(i + 1) % polygon.size()], phase, outline);
        PlotStyled(outline);
    }
}

void QtCanvas::Rectangle(const CanvasRect& rect)
{
    const QRect box = ToDeviceRect(rect);
    if (box.isEmpty())
        return;
    if (!HasPen()) {
        // Without a pen the fill stops one pixel short on the right and bottom.
        FillDeviceRect(box.adjusted(0, 0, -1, -1), m_State.brush, true);
        return;
    }
    if (IsRaster() && ThinPen()) {
        FillDeviceRect(box.adjusted(1, 1, -1, -1), m_State.brush, true);
        if (PlotSolidOutline(box))
            return;
        const QPoint topLeft = box.topLeft();
        const QPoint topRight = box.topRight();
        const QPoint bottomRight = box.bottomRight();
        const QPoint bottomLeft = box.bottomLeft();
        std::vector<StyledPixel>& pixels = m_ThinShapePixels;
        pixels.clear();
        int phase = 0;
        AppendThinLine(topLeft, topRight, phase, pixels);
        AppendThinLine(topRight, bottomRight, phase, pixels);
        AppendThinLine(bottomRight, bottomLeft, phase, pixels);
        AppendThinLine(bottomLeft, topLeft, phase, pixels);
        // A box one pixel wide or high has no edge that a following one would cover.
        pixels.push_back({bottomRight.x(), bottomRight.y(), true});
        pixels.push_back({topLeft.x(), topLeft.y(), true});
        PlotStyled(pixels);
        return;
    }
    const int width = PenWidth();
    PaintShape(box.adjusted(-width, -width, width, width), [&](QPainter& painter) {
        painter.setPen(QPen(ToQColor(m_State.pen.color), width, QtPenStyle(m_State.pen.style),
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(ToQBrush(m_State.brush));
        painter.drawRect(
            QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1.0, box.height() - 1.0));
    });
}

// The outline a one-pixel solid pen draws around a box on the surface, in copy mode, where
// setting a pixel twice changes nothing: every pixel of the box's edge. Graphs draw tens of
// thousands of such point symbols; the general path walks each edge as a line.
bool QtCanvas::PlotSolidOutline(const QRect& box)
{
    if (m_State.rop != R2_COPYPEN || !DashPattern(m_State.pen.style).empty() ||
        !DeviceRect().contains(box))
        return false;
    const PixelGate gate = MakePixelGate();
    const PixelRows rows = WritableRows();
    const QRgb color = ToRgb(m_State.pen.color);
    const auto plot = [&](int x, int y) {
        if (gate.Allows(x, y))
            ApplyDrawingMode(rows.At(x, y), color);
    };
    for (int x = box.left(); x <= box.right(); ++x) {
        plot(x, box.top());
        plot(x, box.bottom());
    }
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        plot(box.left(), y);
        plot(box.right(), y);
    }
    return true;
}

void QtCanvas::Ellipse(const CanvasRect& rect)
{
    const QRect box = ToDeviceRect(rect);
    if (box.isEmpty())
        return;
    const int width = PenWidth();
    PaintShape(box.adjusted(-width, -width, width, width), [&](QPainter& painter) {
        painter.setPen(HasPen()
                           ? QPen(ToQColor(m_State.pen.color), width, QtPenStyle(m_State.pen.style))
                           : QPen(Qt::NoPen));
        painter.setBrush(ToQBrush(m_State.brush));
        painter.drawEllipse(
            QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1.0, box.height() - 1.0));
    });
}

void QtCanvas::FillSolidRect(const CanvasRect& rect, COLORREF color)
{
    FillDeviceRect(ToDeviceRect(rect), CanvasBrush::Solid(color), false);
}

void QtCanvas::FillRect(const CanvasRect& rect, const CanvasBrush& brush)
{
    FillDeviceRect(ToDeviceRect(rect), brush, false);
}

COLORREF QtCanvas::SetPixel(std::int32_t x, std::int32_t y, COLORREF color)
{
    const QPoint point = ToDevice(x, y);
    if (!IsRaster()) {
        Paint([&](QPainter& painter) {
            painter.fillRect(QRect(point, QSize(1, 1)), ToQColor(color));
        });
        return color;
    }
    if (!DeviceRect().contains(point))
        return CLR_INVALID;
    const int savedMode = std::exchange(m_State.rop, R2_COPYPEN);
    PlotDevice(point.x(), point.y(), ToRgb(color));
    m_State.rop = savedMode;
    return color;
}

QRgb QtCanvas::ReadPixel(int x, int y) const
{
    const QRgb rgb = m_pImage->pixel(x, y);
    return m_bMonochrome ? Monochrome(rgb) : rgb;
}

COLORREF QtCanvas::GetPixel(std::int32_t x, std::int32_t y) const
{
    const QPoint point = ToDevice(x, y);
    if (!IsRaster() || !DeviceRect().contains(point))
        return CLR_INVALID;
    return ToCOLORREF(ReadPixel(point.x(), point.y()));
}

// ---- Text ----

QColor ToQColor(COLORREF color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

QFont ToQFont(const CanvasFont& spec, const QPaintDevice* device, bool antialiased)
{
    QFont font(QString::fromStdString(spec.face));
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(spec.weight == 0 ? 400 : spec.weight, 1, 1000)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    if (!antialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    const auto lineHeight = [device](const QFont& f) {
        return device != nullptr ? QFontMetrics(f, device).height() : QFontMetrics(f).height();
    };
    const int asked = spec.height == 0 ? kDefaultCellHeight : spec.height;
    if (asked < 0) {
        font.setPixelSize(std::clamp(-asked, 1, kMaxFontPixels));
        return font;
    }
    // The largest pixel size whose cell fits the asked height.
    const int cell = std::clamp(asked, 1, kMaxFontPixels);
    font.setPixelSize(cell);
    const int natural = std::max(1, lineHeight(font));
    int size = std::max(1, static_cast<int>(static_cast<std::int64_t>(cell) * cell / natural));
    font.setPixelSize(size);
    while (size > 1 && lineHeight(font) > cell)
        font.setPixelSize(--size);
    while (size < cell) {
        font.setPixelSize(size + 1);
        if (lineHeight(font) > cell) {
            font.setPixelSize(size);
            break;
        }
        ++size;
    }
    return font;
}

const QtCanvas::ResolvedFont& QtCanvas::Font()
{
    if (m_Font.valid && m_Font.key == m_State.font)
        return m_Font;
    const CanvasFont& spec = m_State.font;
    QPaintDevice* device = Device();
    const int asked = spec.height == 0 ? kDefaultCellHeight : spec.height;
    const QFont font = ToQFont(spec, device, !IsRaster());
    const QFontMetrics metrics(font, device);
    m_Font.key = spec;
    m_Font.font = font;
    m_Font.cellHeight = asked < 0 ? metrics.height() : std::clamp(asked, 1, kMaxFontPixels);
    m_Font.ascent = metrics.ascent();
    m_Font.valid = true;
    return m_Font;
}

CanvasSize QtCanvas::GetTextExtent(const std::string& text)
{
    const ResolvedFont& font = Font();
    const QFontMetrics metrics(font.font, Device());
    return CanvasSize{metrics.horizontalAdvance(QString::fromStdString(text)), font.cellHeight};
}

int QtCanvas::DrawText(const std::string& text, CanvasRect& rect, unsigned format)
{
    const ResolvedFont& font = Font();
    const QFontMetrics metrics(font.font, Device());
    const TextMeasure measure = [&metrics](const std::string& piece) {
        return static_cast<std::int32_t>(metrics.horizontalAdvance(QString::fromStdString(piece)));
    };
    const TextLayout layout = LayoutText(text, rect, format, measure, font.cellHeight);
    if ((format & DT_CALCRECT) != 0) {
        ApplyCalcRect(layout, rect);
        return layout.height;
    }
    const QRect box = ToDeviceRect(rect);
    const QPoint origin = ToDevice(0, 0);
    const QColor textColor = ToQColor(m_State.textColor);
    Paint([&](QPainter& painter) {
        painter.setClipRegion(EffectiveClip().intersected(box));
        painter.setFont(font.font);
        painter.setPen(textColor);
        for (const TextLine& line : layout.lines) {
            for (const TextRun& run : line.runs) {
                const int x = origin.x() + run.x;
                const int top = origin.y() + line.y;
                const QString piece = QString::fromStdString(run.text);
                if (m_State.bkMode == BK_OPAQUE)
                    painter.fillRect(
                        QRect(x, top, metrics.horizontalAdvance(piece), font.cellHeight),
                        ToQColor(m_State.bkColor));
                painter.drawText(QPoint(x, top + font.ascent), piece);
                if (run.underlineFrom >= 0)
                    painter.fillRect(QRect(x + run.underlineFrom, top + font.ascent + 1,
                                           run.underlineTo - run.underlineFrom, 1),
                                     textColor);
            }
        }
    });
    return layout.height;
}

// ---- Memory surfaces ----

std::unique_ptr<Canvas> QtCanvas::CreateCompatibleCanvas(std::int32_t width, std::int32_t height,
                                                         bool monochrome)
{
    return CreateMemoryCanvas(width, height, monochrome);
}

QImage QtCanvas::SourcePixels(const Canvas& source, const QRect& area) const
{
    QImage copy(area.size(), QImage::Format_RGB32);
    copy.fill(Qt::white);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const COLORREF color = source.GetPixel(area.left() + x, area.top() + y);
            if (color != CLR_INVALID)
                copy.setPixel(x, y, ToRgb(color));
        }
    }
    return copy;
}

void QtCanvas::BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      const Canvas& source, std::int32_t sourceX, std::int32_t sourceY)
{
    const CanvasSize sourceSize = source.GetSize();
    const QRect area = QRect(sourceX, sourceY, width, height)
                           .intersected(QRect(0, 0, sourceSize.cx, sourceSize.cy));
    if (area.isEmpty() || &source == this)
        return;
    const QPoint target = ToDevice(static_cast<std::int64_t>(x) + (area.left() - sourceX),
                                   static_cast<std::int64_t>(y) + (area.top() - sourceY));
    // Another canvas of ours is drawn from where its pixels are: a copy of them would be fresh
    // memory, mapped page by page, on every redraw that keeps a graph's picture.
    const auto* qtSource = dynamic_cast<const QtCanvas*>(&source);
    const QImage pixels = qtSource != nullptr ? qtSource->Image() : SourcePixels(source, area);
    const QRect from = qtSource != nullptr ? area : pixels.rect();
    Paint([&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target, pixels, from);
    });
}

std::vector<std::uint8_t> QtCanvas::GetPixelRows24() const
{
    if (!IsRaster())
        return {};
    const QImage image = Image();
    const int width = image.width();
    const int height = image.height();
    const std::size_t rowBytes =
        ((static_cast<std::size_t>(width) * 24 + 31) & ~std::size_t{31}) / 8;
    std::vector<std::uint8_t> rows(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = rows.data() + rowBytes * (height - 1 - y);
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(qBlue(line[x]));
            out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(line[x]));
            out[3 * x + 2] = static_cast<std::uint8_t>(qRed(line[x]));
        }
    }
    return rows;
}

// ---- Free functions ----

std::unique_ptr<Canvas> CreateMemoryCanvas(std::int32_t width, std::int32_t height, bool monochrome)
{
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > kMaxMemoryPixels)
        return nullptr;
    auto image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull())
        return nullptr;
    image->fill(Qt::white);
    return std::make_unique<QtCanvas>(std::move(image), monochrome);
}

std::unique_ptr<Canvas> LoadPNGCanvas(const std::string& path)
{
    QImage loaded;
    if (!loaded.load(QString::fromStdString(path), "PNG") ||
        static_cast<std::int64_t>(loaded.width()) * loaded.height() > kMaxMemoryPixels)
        return nullptr;
    return std::make_unique<QtCanvas>(
        std::make_unique<QImage>(loaded.convertToFormat(QImage::Format_RGB32)), false);
}

bool SaveCanvasAsPNG(const Canvas& canvas, const std::string& path)
{
    const CanvasSize size = canvas.GetSize();
    QImage image;
    if (const auto* qtCanvas = dynamic_cast<const QtCanvas*>(&canvas); qtCanvas != nullptr) {
        image = qtCanvas->Image();
    } else if (size.cx > 0 && size.cy > 0) {
        image = QImage(size.cx, size.cy, QImage::Format_RGB32);
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x)
                image.setPixel(x, y, ToRgb(canvas.GetPixel(x, y) & 0xFFFFFF));
        }
    }
    return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

namespace {

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

COLORREF GetHighlightColor()
{
    if (!HasGuiApplication())
        return MakeCOLORREF(0, 120, 215);
    return ToCOLORREF(QGuiApplication::palette().color(QPalette::Highlight).rgb());
}

COLORREF GetHighlightTextColor()
{
    if (!HasGuiApplication())
        return MakeCOLORREF(255, 255, 255);
    return ToCOLORREF(QGuiApplication::palette().color(QPalette::HighlightedText).rgb());
}

}  // namespace Platform
