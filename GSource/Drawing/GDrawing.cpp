/*
 * Converts between page inches and device pixels, keeps the process-wide drawing state and lays
 * out trace labels. Each conversion takes a fresh PixelMapping (scale and origin) from
 * DrawingState, so a change of scale or origin affects the next call at once. The screen and
 * printer functions share the same helpers and differ in the mapping they pass and, for points, in
 * when the origin is added. The printer's resolution and page rectangle must be in the state
 * before UpdatePrinterMapping derives the scale and page bounds from them.
 */
#include "GSource/Drawing/GDrawing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GData.h"
#include "GSource/Drawing/GDrawingState.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GDrawing";
constexpr int kDefaultFontSize = 12;
constexpr int kLabelIndexLimit = 10000;
constexpr double kPointsPerInch = 72.0;

// Brings a 64-bit sum back into the int32 range by holding it at the nearer limit instead of
// wrapping.
int32_t Saturate(std::int64_t value)
{
    return static_cast<int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// trunc(value * scale + 0.5) + origin: the origin added after rounding.
int32_t EdgeToPixels(double value, double scale, int32_t origin)
{
    // The sum is formed in 64 bits, as a rounded value already at the int32 limit would overflow
    // when the origin is added.
    return Saturate(static_cast<std::int64_t>(TruncateToInt32(value * scale + 0.5)) + origin);
}

// trunc(value * scale + origin + 0.5): the origin added before rounding.
int32_t CoordinateToPixels(double value, double scale, int32_t origin)
{
    // Truncation goes toward zero, so the two orders can differ by one left of or above the page.
    // For a product of -2 and origin 10 this gives trunc(8.5) = 8, while EdgeToPixels gives
    // trunc(-1.5) + 10 = 9.
    return TruncateToInt32(value * scale + origin + 0.5);
}

// How inches map to the pixels of the screen or of the printer.
struct PixelMapping {
    // Pixels per inch, the same for both axes; it must not be zero, as the way back to inches
    // divides by it.
    double scale;
    // The pixel at which inch 0 falls; the origins apply to positions, not to lengths.
    int32_t originX;
    int32_t originY;
};

PixelMapping ScreenMapping()
{
    const GDrawingState& state = DrawingState();
    return {state.screenScale, state.screenOriginX, state.screenOriginY};
}

PixelMapping PrinterMapping()
{
    const GDrawingState& state = DrawingState();
    return {state.printerScale, state.printerOriginX, state.printerOriginY};
}

GRect RectToPixels(const GDoubleRect& inches, const PixelMapping& mapping)
{
    // Each edge is rounded by itself, so rectangles that share an edge in inches meet on the same
    // pixel. The width can therefore differ from LengthToPixels: edges at 0.5 and 1.4 pixels both
    // become 1, a width of 0, while the length 0.9 becomes 1.
    return GRect(EdgeToPixels(inches.left, mapping.scale, mapping.originX),
                 EdgeToPixels(inches.top, mapping.scale, mapping.originY),
                 EdgeToPixels(inches.right, mapping.scale, mapping.originX),
                 EdgeToPixels(inches.bottom, mapping.scale, mapping.originY));
}

int32_t LengthToPixels(double length, const PixelMapping& mapping)
{
    // Adding 0.5 before truncating rounds to nearest for positive lengths only: 2.5 pixels give 3,
    // but -1 gives trunc(-0.5) = 0.
    return TruncateToInt32(length * mapping.scale + 0.5);
}

int32_t CoordinateOn(double value, bool horizontal, const PixelMapping& mapping)
{
    // The origin is added before rounding for the printer as well, unlike in ToPrinterPixelPoint;
    // with a printer origin of 0 the two agree.
    return CoordinateToPixels(value, mapping.scale, horizontal ? mapping.originX : mapping.originY);
}

double PixelCoordinateToInches(int32_t value, bool horizontal, const PixelMapping& mapping)
{
    const double origin = horizontal ? mapping.originX : mapping.originY;
    // The origin is a double here, so the subtraction cannot overflow int32 and the fraction of an
    // inch is kept.
    return (value - origin) / mapping.scale;
}

GDoublePoint PixelPointToInches(int32_t x, int32_t y, const PixelMapping& mapping)
{
    return GDoublePoint(PixelCoordinateToInches(x, true, mapping),
                        PixelCoordinateToInches(y, false, mapping));
}

GDoubleRect PixelRectToInches(const GRect& pixels, const PixelMapping& mapping)
{
    return GDoubleRect(PixelCoordinateToInches(pixels.left, true, mapping),
                       PixelCoordinateToInches(pixels.top, false, mapping),
                       PixelCoordinateToInches(pixels.right, true, mapping),
                       PixelCoordinateToInches(pixels.bottom, false, mapping));
}

}  // namespace

GDrawingState& DrawingState()
{
    // Constructed on the first call, so code that runs during static initialisation of other files
    // also finds the default values in place.
    static GDrawingState state;
    return state;
}

namespace GDrawing {

void MakeDefaultFont(GFontSpec& font, bool flag)
{
    font.SetSize(kDefaultFontSize);
    font.SetJustification(0);
    font.SetStyles({0, 0, 0, 0, 0, 0});
    font.SetFamily(flag ? 1 : 3);
    font.SetColor(GRGBColor{});
    font.SetName(GetDefaultFontName());
}

GFontSpec GetDefaultFont(bool flag)
{
    GFontSpec font;
    MakeDefaultFont(font, flag);
    return font;
}

std::string GetDefaultFontName() { return LoadResourceString(GStringID::kDefaultFace); }

// ---- Mappings ----

GRect ToScreenPixelRect(const GDoubleRect& inches) { return RectToPixels(inches, ScreenMapping()); }

GPoint ToScreenPixelPoint(double x, double y)
{
    // A screen point takes its origin before rounding, a printer point after it.
    const PixelMapping mapping = ScreenMapping();
    return GPoint(CoordinateToPixels(x, mapping.scale, mapping.originX),
                  CoordinateToPixels(y, mapping.scale, mapping.originY));
}

int32_t ToScreenPixels(double length) { return LengthToPixels(length, ScreenMapping()); }

int32_t ToScreenPixelCoordinate(double value, bool horizontal)
{
    return CoordinateOn(value, horizontal, ScreenMapping());
}

GRect ToPrinterPixelRect(const GDoubleRect& inches)
{
    return RectToPixels(inches, PrinterMapping());
}

GPoint ToPrinterPixelPoint(double x, double y)
{
    const PixelMapping mapping = PrinterMapping();
    // Rounds as RectToPixels does, so a point given in the same inches as a rectangle's corner
    // lands exactly on that corner.
    return GPoint(EdgeToPixels(x, mapping.scale, mapping.originX),
                  EdgeToPixels(y, mapping.scale, mapping.originY));
}

int32_t ToPrinterPixels(double length) { return LengthToPixels(length, PrinterMapping()); }

int32_t ToPrinterPixelCoordinate(double value, bool horizontal)
{
    return CoordinateOn(value, horizontal, PrinterMapping());
}

GRect ToPixelRect(const GDoubleRect& inches, bool printer)
{
    return printer ? ToPrinterPixelRect(inches) : ToScreenPixelRect(inches);
}

GPoint ToPixelPoint(double x, double y, bool printer)
{
    return printer ? ToPrinterPixelPoint(x, y) : ToScreenPixelPoint(x, y);
}

// A length has no origin and both axes share one scale, so the direction makes no difference.
int32_t ToPixels(double length, bool /*horizontal*/, bool printer)
{
    return printer ? ToPrinterPixels(length) : ToScreenPixels(length);
}

int32_t ToPixelCoordinate(double value, bool horizontal, bool printer)
{
    return printer ? ToPrinterPixelCoordinate(value, horizontal)
                   : ToScreenPixelCoordinate(value, horizontal);
}

Platform::CanvasRect ToClampedPixelRect(const GDoubleRect& inches, bool printer)
{
    // Clamping comes last, on whole pixels, so far-off edges stop at the 16-bit limits and the
    // others keep their exact place.
    return ClampRect16(ToPixelRect(inches, printer));
}

Platform::CanvasPoint ToClampedPixelPoint(double x, double y, bool printer)
{
    return ClampPoint16(ToPixelPoint(x, y, printer));
}

int32_t PointsToPixels(int32_t points, bool printer)
{
    // The divisor is a double, so fractions of an inch survive: 12 points at 300 dots per inch
    // give 50. On the screen the zoom counts, as the scale includes it, and a thin nonzero width
    // can still round to 0.
    return points == 0 ? 0 : ToPixels(points / kPointsPerInch, true, printer);
}

int32_t GetFooterBandHeight(bool printer)
{
    const GDrawingState& state = DrawingState();
    // Taken from the resolution and not the scale, so the band keeps its height at every zoom: 300
    // dots per inch give 75, 72 give 18.
    return TruncateToInt32((printer ? state.printerResolution : state.screenResolution) / 4.0);
}

GDoubleRect ScreenPixelRectToInches(const GRect& pixels)
{
    return PixelRectToInches(pixels, ScreenMapping());
}

GDoublePoint ScreenPixelPointToInches(int32_t x, int32_t y)
{
    return PixelPointToInches(x, y, ScreenMapping());
}

double ScreenPixelsToInches(int32_t length) { return length / ScreenMapping().scale; }

double ScreenPixelCoordinateToInches(int32_t value, bool horizontal)
{
    return PixelCoordinateToInches(value, horizontal, ScreenMapping());
}

GDoubleRect PrinterPixelRectToInches(const GRect& pixels)
{
    return PixelRectToInches(pixels, PrinterMapping());
}

GDoublePoint PrinterPixelPointToInches(int32_t x, int32_t y)
{
    return PixelPointToInches(x, y, PrinterMapping());
}

double PrinterPixelsToInches(int32_t length) { return length / PrinterMapping().scale; }

double PrinterPixelCoordinateToInches(int32_t value, bool horizontal)
{
    return PixelCoordinateToInches(value, horizontal, PrinterMapping());
}

double PixelsToInches(int32_t length, bool printer)
{
    return printer ? PrinterPixelsToInches(length) : ScreenPixelsToInches(length);
}

Platform::CanvasRect ClampRect16(const GRect& rect)
{
    return Platform::CanvasRect{Clamp16(rect.left), Clamp16(rect.top), Clamp16(rect.right),
                                Clamp16(rect.bottom)};
}

Platform::CanvasPoint ClampPoint16(const GPoint& point)
{
    return Platform::CanvasPoint{Clamp16(point.x), Clamp16(point.y)};
}

GRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return GRect(left, top, right, bottom);
}

// ---- State ----

void SetScreenOrigin(int32_t x, int32_t y)
{
    DrawingState().screenOriginX = x;
    DrawingState().screenOriginY = y;
}

// The value holds until the next UpdateScreenScale, which replaces it with resolution times zoom.
void SetScreenScale(double pixelsPerInch) { DrawingState().screenScale = pixelsPerInch; }

double GetScreenResolution() { return DrawingState().screenResolution; }
double GetScreenScale() { return DrawingState().screenScale; }
GPoint GetScreenOrigin()
{
    return GPoint(DrawingState().screenOriginX, DrawingState().screenOriginY);
}
double GetPrinterResolution() { return DrawingState().printerResolution; }
GRect GetPrinterPageRect() { return DrawingState().printerPageRect; }
GDoubleRect GetPrinterPageBounds() { return DrawingState().printerPageBounds; }

GDoubleRect GetScreenViewBounds()
{
    // Pages start at (0, 0) whatever the screen origin.
    const GRect& view = DrawingState().screenViewRect;
    // Only the size is converted, with the scale in force at the call: the same view covers half
    // as many inches when the scale doubles.
    return GDoubleRect(0.0, 0.0, ScreenPixelsToInches(view.Width()),
                       ScreenPixelsToInches(view.Height()));
}

GDoubleRect GetPaperPageBounds()
{
    const GDoubleRect paper = GetPrinterPageBounds();
    // Without a printer the page rectangle is all zero, which makes its bounds in inches empty and
    // selects the view's size.
    return paper.IsEmpty() ? GetScreenViewBounds() : paper;
}

GRGBColor GetLightGray() { return DrawingState().lightGray; }
GRGBColor GetShadeGray() { return DrawingState().shadeGray; }
// Hands out the shared margins themselves, so a caller's changes last until InitializePrinter
// resets them.
GPrinterMargins& GetPrinterMargins() { return DrawingState().printerMargins; }

// Subtracts the screen origin, so unlike GetScreenViewBounds this tells which part of the page the
// view lies over.
GDoubleRect GetViewClientBounds() { return ScreenPixelRectToInches(GetViewClientRect()); }

void UpdatePrinterMapping()
{
    GDrawingState& state = DrawingState();
    // The scale and origins must be set before the page bounds, because PrinterPixelRectToInches
    // reads them back from the state. At 300 dots per inch, 2400 dots then become 8 inches.
    state.printerScale = state.printerResolution;
    state.printerOriginX = 0;
    state.printerOriginY = 0;
    state.printerPageBounds = PrinterPixelRectToInches(state.printerPageRect);
}

void InitializePrinter()
{
    DrawingState().printerMargins = GPrinterMargins{};
    OSInitializePrinter();
    // Has to follow the metrics, as it derives the scale and page bounds from them.
    UpdatePrinterMapping();
}

// ---- Text and labels ----

int32_t GetTextWidth(Platform::Canvas* dc, const std::string& text)
{
    return dc != nullptr ? dc->GetTextExtent(text).cx : 0;
}

int32_t GetTextHeight(Platform::Canvas* dc, const std::string& text)
{
    return dc != nullptr ? dc->GetTextExtent(text).cy : 0;
}

int32_t SumTraceLabelWidths(const std::vector<GTraceLabel>& labels)
{
    int32_t total = 0;
    for (const GTraceLabel& label : labels)
        total += label.width;
    return total;
}

// Tries four levels of wording, each measured as a whole line, and returns the first that fits.
// Without a canvas all widths are 0, so the first level is returned for any width that is not
// negative.
std::vector<GTraceLabel> LayoutTraceLabels(Platform::Canvas* dc, const std::vector<int>& ids,
                                           int32_t availableWidth)
{
    std::vector<GTraceLabel> labels;
    // Runs parallel to labels: objects[i] is the source of labels[i], so both must be filled
    // together.
    std::vector<GData*> objects;
    for (int id : ids) {
        auto* object = dynamic_cast<GData*>(GetDataObjectPtr(id));
        // Identifiers that lead to no data object are dropped; one that is listed twice gets two
        // labels.
        if (object == nullptr)
            continue;
        objects.push_back(object);
        labels.push_back(GTraceLabel{std::string(), object->GetColor(), 0});
    }
    if (labels.empty())
        return labels;

    // One separator for each level: columns go from name with units to plain name, short name with
    // units and short name. Other objects keep their plain name until the last level.
    static const char* const kSeparators[4] = {"   ", "  ", " ", " "};
    for (int level = 0; level < 4; ++level) {
        int32_t total = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            AssertCheck(i <= kLabelIndexLimit, kSourceName, __LINE__);
            const auto* column = dynamic_cast<const GColumn*>(objects[i]);
            std::string text;
            if (level == 3)
                text = objects[i]->GetShortName();
            else if (column == nullptr || level == 1)
                text = objects[i]->GetName();
            else
                text = level == 0 ? column->GetNameWithUnits() : column->GetShortNameWithUnits();
            // The separator is part of the label's text and width, and the last label goes without
            // one.
            if (i + 1 < labels.size())
                text += kSeparators[level];
            // Each level overwrites the last, so if none fits the labels are left with the short
            // names and widths that the ellipsis loop starts from.
            labels[i].text = text;
            labels[i].width = GetTextWidth(dc, text);
            total += labels[i].width;
        }
        if (availableWidth >= total)
            return labels;
    }

    // Ellipses replace the labels from the end, one at a time.
    const std::string ellipsis = LoadResourceString(GStringID::kEllipsis);
    const int32_t ellipsisWidth = GetTextWidth(dc, ellipsis);
    int32_t total = SumTraceLabelWidths(labels);
    // Each pass turns label i into the ellipsis and blanks the one after it, so only one ellipsis
    // remains. With three labels of 50, an ellipsis of 12 and room for 80, the total goes from 150
    // to 112 and then 62, leaving the first label, the ellipsis and an empty entry. Blanked
    // entries stay in the list, so its length does not change.
    for (std::size_t i = labels.size(); i-- > 0;) {
        // On the first pass there is no label after i whose ellipsis could be taken back.
        if (i + 1 < labels.size()) {
            total -= labels[i + 1].width;
            labels[i + 1].text.clear();
            labels[i + 1].width = 0;
        }
        total -= labels[i].width;
        labels[i].text = ellipsis;
        labels[i].width = ellipsisWidth;
        total += ellipsisWidth;
        if (availableWidth >= total)
            return labels;
    }
    // Reached when even a lone ellipsis is too wide; callers see the same empty list as when there
    // are no data objects.
    return {};
}

}  // namespace GDrawing
