// The canvas on Qt: a QPainter on a QImage (memory surfaces, the view's backing image, print
// preview pages) or on a paged device (PDF writer, printer). On images it keeps the classic
// pixel rules exactly (see Platform/Canvas.h): one-pixel lines are drawn by our own rasteriser,
// which leaves out the end point and touches every pixel once, and everything drawn in an
// inverting mode goes through a coverage mask so that each pixel is inverted exactly once.
// Paged devices draw the same calls plainly, without the inverting modes.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>

#include <memory>
#include <vector>

#include "Platform/Canvas.h"

class QPainter;
class QPaintDevice;

namespace Platform {

class QtCoveredPixels;

// The Qt font of a canvas font on the device (null: the screen): a negative height is the
// character height in pixels, a positive one the cell height, which the largest pixel size whose
// line fits it fills. Editors over a page use it to show text as the page draws it.
QFont ToQFont(const CanvasFont& spec, const QPaintDevice* device, bool antialiased);
// The Qt colour of a canvas colour.
QColor ToQColor(COLORREF color);

class QtCanvas final : public Canvas {
public:
    // Draws on the caller's image (not owned), which is converted to 32-bit pixels if needed.
    explicit QtCanvas(QImage* image, bool printing = false);
    // Owns its image.
    QtCanvas(std::unique_ptr<QImage> image, bool monochrome);
    // Draws through the caller's active painter on a paged device (not owned).
    QtCanvas(QPainter* painter, bool printing);
    ~QtCanvas() override;

    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    // The pixels as they read back (black and white for a monochrome surface); a null image
    // for a paged device.
    QImage Image() const;

    CanvasPen SelectPen(const CanvasPen& pen) override;
    CanvasBrush SelectBrush(const CanvasBrush& brush) override;
    CanvasFont SelectFont(const CanvasFont& font) override;
    CanvasPen GetPen() const override { return m_State.pen; }
    CanvasBrush GetBrush() const override { return m_State.brush; }
    CanvasFont GetFont() const override { return m_State.font; }

    COLORREF SetTextColor(COLORREF color) override;
    COLORREF GetTextColor() const override { return m_State.textColor; }
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF GetBkColor() const override { return m_State.bkColor; }
    int SetBkMode(int mode) override;
    int GetBkMode() const override { return m_State.bkMode; }
    int SetROP2(int mode) override;
    int GetROP2() const override { return m_State.rop; }

    int SaveDC() override;
    bool RestoreDC(int saved) override;
    void IntersectClipRect(const CanvasRect& rect) override;
    void ExcludeClipRect(const CanvasRect& rect) override;
    CanvasRect GetClipBox() const override;
    CanvasPoint SetViewportOrg(CanvasPoint origin) override;
    CanvasPoint GetViewportOrg() const override { return m_State.origin; }

    bool IsPrinting() const override { return m_bPrinting; }
    bool PaintsWholePixels() const override { return IsRaster(); }
    CanvasSize GetSize() const override;
    CanvasSize GetPixelsPerInch() const override;
    // Every colour shows as itself (black or white on a monochrome surface).
    COLORREF GetNearestColor(COLORREF color) const override;

    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Polyline(const std::vector<CanvasPoint>& points) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void Rectangle(const CanvasRect& rect) override;
    void Ellipse(const CanvasRect& rect) override;
    void FillSolidRect(const CanvasRect& rect, COLORREF color) override;
    void FillRect(const CanvasRect& rect, const CanvasBrush& brush) override;
    COLORREF SetPixel(std::int32_t x, std::int32_t y, COLORREF color) override;
    COLORREF GetPixel(std::int32_t x, std::int32_t y) const override;

    int DrawText(const std::string& text, CanvasRect& rect, unsigned format) override;
    CanvasSize GetTextExtent(const std::string& text) override;

    std::unique_ptr<Canvas> CreateCompatibleCanvas(std::int32_t width, std::int32_t height,
                                                   bool monochrome) override;
    void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                const Canvas& source, std::int32_t sourceX, std::int32_t sourceY) override;
    std::vector<std::uint8_t> GetPixelRows24() const override;

private:
    struct DrawState {
        CanvasPen pen;
        CanvasBrush brush;
        CanvasFont font;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = BK_OPAQUE;
        int rop = R2_COPYPEN;
        bool clipped = false;
        QRegion clip;  // device pixels, when clipped
        CanvasPoint origin;
        CanvasPoint position;  // logical
    };
    struct ResolvedFont {
        CanvasFont key;
        QFont font;
        int cellHeight = 0;
        int ascent = 0;
        bool valid = false;
    };
    struct StyledPixel {
        int x;
        int y;
        bool on;  // false for a gap of a styled pen
    };

    bool IsRaster() const { return m_pImage != nullptr; }
    QPaintDevice* Device() const;
    QRect DeviceRect() const;
    QRegion EffectiveClip() const;
    QPoint ToDevice(std::int64_t x, std::int64_t y) const;
    QRect ToDeviceRect(const CanvasRect& rect) const;  // normalised, right and bottom excluded
    bool Inverting() const { return IsRaster() && m_State.rop != R2_COPYPEN; }
    bool ThinPen() const { return m_State.pen.width <= 1; }
    int PenWidth() const;
    bool HasPen() const { return m_State.pen.style != PS_NULL; }

    // Runs draw with a painter set to the clip region and, on images, no antialiasing.
    template <class Draw>
    void Paint(Draw&& draw);
    // On images in an inverting mode: draws into a mask limited to bounds, then applies the
    // drawing mode once to every covered pixel but those left to a separate outline (skip);
    // otherwise paints directly.
    template <class Draw>
    void PaintShape(const QRect& bounds, Draw&& draw,
                    const std::vector<StyledPixel>* skip = nullptr);

    void PlotDevice(int x, int y, QRgb color);
    // Fills the box itself where the brush is solid, in copy mode, on the surface; false
    // where a painter must.
    bool FillSolidDeviceRect(const QRect& rect, const CanvasBrush& brush);
    // Where pixels may be set: on the surface and inside the clip. A clip of one rectangle,
    // the usual one, is tested as a rectangle.
    struct PixelGate {
        QRect area;
        const QRegion* region = nullptr;
        // The rectangle is compared inline: QRect::contains is a library call, made for
        // every pixel a thin line sets.
        bool Allows(int x, int y) const
        {
            return x >= area.left() && x <= area.right() && y >= area.top() && y <= area.bottom() &&
                   (region == nullptr || region->contains(QPoint(x, y)));
        }
    };
    PixelGate MakePixelGate() const;
    // The image's pixels for writing, found once for many: QImage::scanLine checks for a
    // shared image at every call, and graphs set millions of pixels.
    struct PixelRows {
        uchar* bits;
        qsizetype stride;
        QRgb* At(int x, int y) const { return reinterpret_cast<QRgb*>(bits + y * stride) + x; }
    };
    PixelRows WritableRows();
    // Sets a pixel that the gate allowed, in the drawing mode.
    void ApplyDrawingMode(QRgb* pixel, QRgb color) const;
    void PlotStyled(std::vector<StyledPixel>& pixels);
    // Calls visit(x, y) for each pixel of the one-pixel line from a to b in device pixels, the
    // end left out, within the walked area.
    template <class Visit>
    void WalkThinLine(QPoint a, QPoint b, Visit&& visit) const;
    // The surface and a margin: a one-pixel line is clipped to it before it is walked.
    QRect ThinLineWalkedArea() const;
    // One-pixel line from a to b in device pixels, the end left out; pattern phase carried.
    void AppendThinLine(QPoint a, QPoint b, int& phase, std::vector<StyledPixel>& out) const;
    void DrawLineSegment(QPoint a, QPoint b);
    // The pen of a line wider than one pixel: round ends and joins.
    QPen WideLinePen() const;
    // A watch over the clip's pixels near a line through the points in the pen's colour, whose
    // segments over covered pixels may be passed over; null where every one is drawn.
    std::unique_ptr<QtCoveredPixels>
    WatchCoveredPixels(const std::vector<CanvasPoint>& points) const;
    // Whether drawing the line through the points sets more than `pixels` pixels, about.
    bool SetsMorePixelsThan(const std::vector<CanvasPoint>& points, std::int64_t pixels) const;
    // The part of the clip's box that a line through the points can set or a watch look at: the
    // points' box in device pixels, grown by `margin`; empty where none of it is in the clip.
    QRect LineReachInClip(const std::vector<CanvasPoint>& points, int margin) const;
    // A solid one-pixel polyline in copy mode under a watch: segments over covered pixels are
    // passed over, the others set straight into the image.
    void PlotWatchedThinPolyline(const std::vector<CanvasPoint>& points, QtCoveredPixels& covered);
    // A one-pixel polyline, each segment without its end point, the pattern phase carried.
    void PlotThinPolyline(const std::vector<CanvasPoint>& points);
    // False, drawing nothing, where only the general path draws the outline exactly.
    bool PlotSolidOutline(const QRect& box);
    void FillDeviceRect(const QRect& rect, const CanvasBrush& brush, bool useMode);
    const ResolvedFont& Font();
    QImage SourcePixels(const Canvas& source, const QRect& area) const;
    QRgb ReadPixel(int x, int y) const;

    QImage* m_pImage = nullptr;
    std::unique_ptr<QImage> m_pOwnedImage;
    QPainter* m_pPainter = nullptr;
    bool m_bPrinting = false;
    bool m_bMonochrome = false;
    DrawState m_State;
    std::vector<DrawState> m_SavedStates;
    ResolvedFont m_Font;
    // The pixels of the last thin line or box outline, kept for the next: a graph draws
    // thousands of small ones, each of which would otherwise allocate.
    std::vector<StyledPixel> m_ThinShapePixels;
};

}  // namespace Platform
