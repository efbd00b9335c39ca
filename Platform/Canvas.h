// The drawing surface every piece of drawing code paints on: a window's backing image, a memory
// image, a print preview page, a PDF file or a printer page. It keeps the drawing state of a
// classic device context (selected pen, brush and font, text and background colours, drawing
// mode, clip region, viewport origin) and follows its pixel rules: fills and box outlines
// exclude their right and bottom edges and a line excludes its end point, so shapes drawn twice
// in an inverting mode restore every pixel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A colour packed as red | green << 8 | blue << 16.
using COLORREF = std::uint32_t;

constexpr COLORREF MakeCOLORREF(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int RedOf(COLORREF color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(COLORREF color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int BlueOf(COLORREF color) { return static_cast<int>((color >> 16) & 0xFF); }

// GetPixel's answer outside the surface or on a surface without pixels.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct CanvasPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

struct CanvasSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const CanvasSize&) const = default;
};

// A pixel rectangle in the drawing calls' order: left, top, right, bottom.
struct CanvasRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const CanvasRect&) const = default;
};

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;

// A width of 0 or 1 draws one pixel wide whatever the surface.
struct CanvasPen {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
    bool operator==(const CanvasPen&) const = default;
};

// Brush styles.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_PATTERN = 3;

// A solid colour, nothing, or an 8 x 8 pattern (row by row) tiled from the surface's origin.
struct CanvasBrush {
    int style = BS_SOLID;
    COLORREF color = 0xFFFFFF;
    std::array<COLORREF, 64> pattern{};
    bool operator==(const CanvasBrush&) const = default;

    static CanvasBrush Solid(COLORREF color) { return CanvasBrush{BS_SOLID, color, {}}; }
    static CanvasBrush Null() { return CanvasBrush{BS_NULL, 0, {}}; }
    static CanvasBrush Pattern(const std::array<COLORREF, 64>& pixels)
    {
        return CanvasBrush{BS_PATTERN, 0, pixels};
    }
};

// A height above 0 is the cell height (ascent plus descent) in pixels, below 0 the character
// height; 0 takes the default. Weight 0 is normal (400), 700 is bold.
struct CanvasFont {
    std::string face = "Arial";
    std::int32_t height = 16;
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const CanvasFont&) const = default;
};

// Drawing modes (SetROP2).
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_COPYPEN = 13;

// Background modes.
inline constexpr int BK_TRANSPARENT = 1;
inline constexpr int BK_OPAQUE = 2;

// DrawText format flags; left and top alignment are 0.
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_EDITCONTROL = 0x2000;

class Canvas {
public:
    virtual ~Canvas() = default;

    // ---- Selected objects: each select answers the one it replaces ----
    virtual CanvasPen SelectPen(const CanvasPen& pen) = 0;
    virtual CanvasBrush SelectBrush(const CanvasBrush& brush) = 0;
    virtual CanvasFont SelectFont(const CanvasFont& font) = 0;
    virtual CanvasPen GetPen() const = 0;
    virtual CanvasBrush GetBrush() const = 0;
    virtual CanvasFont GetFont() const = 0;

    // ---- Colours and modes: each setter answers the previous value ----
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF GetTextColor() const = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual COLORREF GetBkColor() const = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual int GetBkMode() const = 0;
    virtual int SetROP2(int mode) = 0;
    virtual int GetROP2() const = 0;

    // ---- Saved states, clipping and the viewport origin ----
    // Saves the whole drawing state; answers its number (1 for the first), 0 on failure.
    virtual int SaveDC() = 0;
    // Restores saved state n and drops it and every later one; a negative n counts back from
    // the latest (-1 is the latest). False when there is no such state.
    virtual bool RestoreDC(int saved) = 0;
    // Both take logical coordinates; the region itself stays put when the origin moves later.
    virtual void IntersectClipRect(const CanvasRect& rect) = 0;
    virtual void ExcludeClipRect(const CanvasRect& rect) = 0;
    // The smallest logical rectangle holding every pixel a drawing can still change. A surface
    // that does not know its clip answers a rectangle larger than any drawing.
    virtual CanvasRect GetClipBox() const
    {
        constexpr std::int32_t kFar = 1 << 28;
        return CanvasRect{-kFar, -kFar, kFar, kFar};
    }
    // Logical point (0, 0) lands on this device pixel. Answers the previous origin.
    virtual CanvasPoint SetViewportOrg(CanvasPoint origin) = 0;
    virtual CanvasPoint GetViewportOrg() const = 0;

    // ---- The surface ----
    virtual bool IsPrinting() const = 0;
    // True when every drawing call sets whole pixels of a raster without antialiasing, so that
    // painting pixels again, in copy mode, in the colour they already have changes nothing.
    virtual bool PaintsWholePixels() const { return false; }
    // Device pixels.
    virtual CanvasSize GetSize() const = 0;
    virtual CanvasSize GetPixelsPerInch() const = 0;
    // The colour the surface shows for the asked one.
    virtual COLORREF GetNearestColor(COLORREF color) const = 0;

    // ---- Drawing, in logical coordinates ----
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // Draws from the current position up to, not including, the point, which becomes current.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    virtual void Polyline(const std::vector<CanvasPoint>& points) = 0;
    // Outlined with the pen, filled with the brush (alternate filling).
    virtual void Polygon(const std::vector<CanvasPoint>& points) = 0;
    // Outlined with the pen, filled with the brush, inside the box without its right and
    // bottom edges.
    virtual void Rectangle(const CanvasRect& rect) = 0;
    virtual void Ellipse(const CanvasRect& rect) = 0;
    // Fill the rectangle without its right and bottom edges; they ignore the drawing mode.
    virtual void FillSolidRect(const CanvasRect& rect, COLORREF color) = 0;
    virtual void FillRect(const CanvasRect& rect, const CanvasBrush& brush) = 0;
    // Ignores the drawing mode; answers the colour set (CLR_INVALID when outside).
    virtual COLORREF SetPixel(std::int32_t x, std::int32_t y, COLORREF color) = 0;
    virtual COLORREF GetPixel(std::int32_t x, std::int32_t y) const = 0;

    // ---- Text ----
    // Draws the text in the rectangle, clipped to it, in the text colour (on the background
    // colour when the mode is opaque); with DT_CALCRECT it only sets the rectangle's right and
    // bottom to the text's extent. Answers the text's height.
    virtual int DrawText(const std::string& text, CanvasRect& rect, unsigned format) = 0;
    // Advance width and cell height of one line in the selected font.
    virtual CanvasSize GetTextExtent(const std::string& text) = 0;

    // ---- Memory surfaces ----
    // A new raster surface of the size, white, with this surface's default state; a monochrome
    // one keeps only black and white. Null when it cannot be made.
    virtual std::unique_ptr<Canvas> CreateCompatibleCanvas(std::int32_t width, std::int32_t height,
                                                           bool monochrome) = 0;
    // Copies width x height pixels from (sourceX, sourceY) of the source (device pixels) to
    // (x, y) of this surface (logical), through the clip region, ignoring the drawing mode.
    virtual void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        const Canvas& source, std::int32_t sourceX, std::int32_t sourceY) = 0;
    // The pixels as 24-bit rows: blue, green, red, bottom row first, each row padded to four
    // bytes. Empty for a surface without pixels.
    virtual std::vector<std::uint8_t> GetPixelRows24() const = 0;
};

// A white memory surface of the size; null for a size that is not positive or too large.
std::unique_ptr<Canvas> CreateMemoryCanvas(std::int32_t width, std::int32_t height,
                                           bool monochrome = false);
// A memory surface holding the PNG file's pixels; null when the file cannot be read.
std::unique_ptr<Canvas> LoadPNGCanvas(const std::string& path);
// Writes a memory surface's pixels as a PNG file; false when it cannot.
bool SaveCanvasAsPNG(const Canvas& canvas, const std::string& path);

// The system's colours for selected list entries.
COLORREF GetHighlightColor();
COLORREF GetHighlightTextColor();

}  // namespace Platform
