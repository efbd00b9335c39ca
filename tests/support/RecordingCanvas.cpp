/*
 * Stands in for a drawing surface without painting: drawing and state calls are appended to one
 * list as a name, numbers and a text, which the query methods format, filter or replay. Setters
 * also swap a value in the current state and return the old one, so drawing code can put it back;
 * SaveDC and RestoreDC stack whole copies of that state. Text sizes come from simple arithmetic on
 * the selected font or from extents a test has fixed, so they do not depend on installed fonts.
 * GetPixel and GetTextExtent are not recorded.
 */
#include "tests/support/RecordingCanvas.h"

#include <utility>

#include "Platform/CanvasTextLayout.h"

using namespace Platform;

// Gives a compact form for comparing in tests, such as LineTo(3,4), or DrawText(0,0,50,20,0) "Hi"
// for a call with a text. An empty text is left out, quotes included.
std::string RecordedCall::ToString() const
{
    std::string result = name + "(";
    for (std::size_t i = 0; i < values.size(); ++i)
        result += (i == 0 ? "" : ",") + std::to_string(values[i]);
    result += ")";
    if (!text.empty())
        result += " \"" + text + "\"";
    return result;
}

RecordingCanvas::RecordingCanvas() = default;

RecordingCanvas::RecordingCanvas(CanvasSize size) : m_Size(size) {}

// Overrides the computed size for exactly this text; canvases created from this one later inherit
// it.
void RecordingCanvas::SetTextExtent(const std::string& text, CanvasSize extent)
{
    m_Extents[text] = extent;
}

std::vector<std::string> RecordingCanvas::CallTexts() const
{
    std::vector<std::string> texts;
    for (const RecordedCall& call : m_Calls)
        texts.push_back(call.ToString());
    return texts;
}

std::vector<RecordedCall> RecordingCanvas::CallsNamed(const std::string& name) const
{
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : m_Calls) {
        if (call.name == name)
            found.push_back(call);
    }
    return found;
}

// Replays the recorded moves and lines. MoveTo(1,2), LineTo(5,2), LineTo(5,9) gives {1,2,5,2} and
// {5,2,5,9}: each rectangle holds a start and an end point, so left may be greater than right.
// Coordinates are as passed, without the viewport origin, and Polyline calls add nothing.
std::vector<CanvasRect> RecordingCanvas::Segments() const
{
    std::vector<CanvasRect> segments;
    CanvasPoint position;
    for (const RecordedCall& call : m_Calls) {
        // Read before the name is checked, so calls with fewer than two values must be allowed
        // for.
        const auto x = static_cast<std::int32_t>(call.values.size() > 0 ? call.values[0] : 0);
        const auto y = static_cast<std::int32_t>(call.values.size() > 1 ? call.values[1] : 0);
        if (call.name == "LineTo")
            segments.push_back({position.x, position.y, x, y});
        // Updated after the segment is added, since a line starts where the previous call ended.
        if (call.name == "MoveTo" || call.name == "LineTo")
            position = {x, y};
    }
    return segments;
}

void RecordingCanvas::Record(std::string name, std::vector<std::int64_t> values, std::string text)
{
    m_Calls.push_back({std::move(name), std::move(values), std::move(text)});
}

// Puts the four edges first and any extra values, such as a colour, after them.
void RecordingCanvas::RecordRect(const std::string& name, const CanvasRect& rect,
                                 std::vector<std::int64_t> more)
{
    std::vector<std::int64_t> values{rect.left, rect.top, rect.right, rect.bottom};
    values.insert(values.end(), more.begin(), more.end());
    Record(name, std::move(values));
}

CanvasPen RecordingCanvas::SelectPen(const CanvasPen& pen)
{
    Record("SelectPen", {pen.style, pen.width, pen.color});
    return std::exchange(m_State.pen, pen);
}

CanvasBrush RecordingCanvas::SelectBrush(const CanvasBrush& brush)
{
    Record("SelectBrush", {brush.style, brush.color});
    return std::exchange(m_State.brush, brush);
}

CanvasFont RecordingCanvas::SelectFont(const CanvasFont& font)
{
    // The face name travels as the call's text because the values hold only numbers.
    Record("SelectFont", {font.height, font.weight, font.italic, font.underline, font.strikeOut},
           font.face);
    return std::exchange(m_State.font, font);
}

COLORREF RecordingCanvas::SetTextColor(COLORREF color)
{
    Record("SetTextColor", {color});
    return std::exchange(m_State.textColor, color);
}

COLORREF RecordingCanvas::SetBkColor(COLORREF color)
{
    Record("SetBkColor", {color});
    return std::exchange(m_State.bkColor, color);
}

int RecordingCanvas::SetBkMode(int mode)
{
    Record("SetBkMode", {mode});
    return std::exchange(m_State.bkMode, mode);
}

int RecordingCanvas::SetROP2(int mode)
{
    Record("SetROP2", {mode});
    return std::exchange(m_State.rop, mode);
}

int RecordingCanvas::SaveDC()
{
    // Saved before recording, so the recorded number is the level returned to the caller: 1 for
    // the first save.
    m_Saved.push_back(m_State);
    Record("SaveDC", {static_cast<std::int64_t>(m_Saved.size())});
    return static_cast<int>(m_Saved.size());
}

bool RecordingCanvas::RestoreDC(int saved)
{
    // Recorded even when the level turns out to be invalid and the call fails.
    Record("RestoreDC", {saved});
    const int count = static_cast<int>(m_Saved.size());
    // A negative level counts back from the latest save. With 3 saved states, -1 means level 3 and
    // -2 means level 2; -4 gives 0 and is refused, as is 0 itself.
    const int index = saved < 0 ? count + saved + 1 : saved;
    if (index < 1 || index > count)
        return false;
    m_State = m_Saved[index - 1];
    // Drops the restored level and those above it: restoring level 2 of 3 leaves only level 1. The
    // recorded calls and stored pixels are not part of the state and stay.
    m_Saved.resize(index - 1);
    return true;
}

// Clipping is only recorded; it does not limit SetPixel or GetPixel.
void RecordingCanvas::IntersectClipRect(const CanvasRect& rect)
{
    RecordRect("IntersectClipRect", rect);
}

void RecordingCanvas::ExcludeClipRect(const CanvasRect& rect)
{
    RecordRect("ExcludeClipRect", rect);
}

CanvasPoint RecordingCanvas::SetViewportOrg(CanvasPoint origin)
{
    // The new origin replaces the old one and is not added to it.
    Record("SetViewportOrg", {origin.x, origin.y});
    return std::exchange(m_State.origin, origin);
}

void RecordingCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    Record("MoveTo", {x, y});
    m_State.position = {x, y};
}

void RecordingCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    Record("LineTo", {x, y});
    m_State.position = {x, y};
}

// Flattens the points to x, y, x, y and so on. The current position stays where it was, unlike
// with LineTo.
void RecordingCanvas::Polyline(const std::vector<CanvasPoint>& points)
{
    std::vector<std::int64_t> values;
    for (const CanvasPoint& point : points) {
        values.push_back(point.x);
        values.push_back(point.y);
    }
    Record("Polyline", std::move(values));
}

void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& points)
{
    std::vector<std::int64_t> values;
    for (const CanvasPoint& point : points) {
        values.push_back(point.x);
        values.push_back(point.y);
    }
    Record("Polygon", std::move(values));
}

void RecordingCanvas::Rectangle(const CanvasRect& rect) { RecordRect("Rectangle", rect); }

void RecordingCanvas::Ellipse(const CanvasRect& rect) { RecordRect("Ellipse", rect); }

void RecordingCanvas::FillSolidRect(const CanvasRect& rect, COLORREF color)
{
    RecordRect("FillSolidRect", rect, {color});
}

void RecordingCanvas::FillRect(const CanvasRect& rect, const CanvasBrush& brush)
{
    // Records the brush it was given; the selected brush plays no part and stays selected.
    RecordRect("FillRect", rect, {brush.style, brush.color});
}

COLORREF RecordingCanvas::SetPixel(std::int32_t x, std::int32_t y, COLORREF color)
{
    Record("SetPixel", {x, y, color});
    // Stored under device coordinates, so a pixel stays put when the origin changes: with origin
    // (10,20), SetPixel(1,2) is stored at (11,22). The sum is made in 64 bits so that it cannot
    // overflow.
    m_Pixels[{static_cast<std::int64_t>(x) + m_State.origin.x,
              static_cast<std::int64_t>(y) + m_State.origin.y}] = color;
    return color;
}

COLORREF RecordingCanvas::GetPixel(std::int32_t x, std::int32_t y) const
{
    const std::int64_t deviceX = static_cast<std::int64_t>(x) + m_State.origin.x;
    const std::int64_t deviceY = static_cast<std::int64_t>(y) + m_State.origin.y;
    // The bounds apply to device coordinates, after the origin is added. SetPixel has no such
    // check, so a pixel stored outside the surface still reads as CLR_INVALID here.
    if (deviceX < 0 || deviceY < 0 || deviceX >= m_Size.cx || deviceY >= m_Size.cy)
        return CLR_INVALID;
    const auto found = m_Pixels.find({deviceX, deviceY});
    // Points that SetPixel never set read as white; recorded lines and fills leave no pixels.
    return found != m_Pixels.end() ? found->second : 0xFFFFFF;
}

// Font heights may be negative, so -12 and 12 both give 12; a height of 0 falls back to 16.
std::int32_t RecordingCanvas::CellHeight() const
{
    const std::int32_t height = m_State.font.height;
    return height > 0 ? height : height < 0 ? -height : 16;
}

CanvasSize RecordingCanvas::GetTextExtent(const std::string& text)
{
    // A fixed extent wins over both the font and the overriding character width and text height.
    const auto found = m_Extents.find(text);
    if (found != m_Extents.end())
        return found->second;
    std::int32_t characters = 0;
    // Counts UTF-8 characters, not bytes, by skipping continuation bytes (binary 10xxxxxx): "é"
    // takes two bytes but counts once.
    for (unsigned char byte : text)
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    // Without overrides a character is half as wide as the cell is high, rounded down: at height
    // 16, "abc" measures 24 by 16.
    const std::int32_t width = m_CharacterWidth > 0 ? m_CharacterWidth : CellHeight() / 2;
    return {characters * width, m_TextHeight > 0 ? m_TextHeight : CellHeight()};
}

int RecordingCanvas::DrawText(const std::string& text, CanvasRect& rect, unsigned format)
{
    // Recorded first, because DT_CALCRECT can change the rectangle below and the record must show
    // what the caller passed.
    Record("DrawText", {rect.left, rect.top, rect.right, rect.bottom, format}, text);
    // Measuring goes through GetTextExtent, so fixed extents also shape the layout, and it adds no
    // calls to the record.
    const TextMeasure measure = [this](const std::string& piece) {
        return GetTextExtent(piece).cx;
    };
    const TextLayout layout = LayoutText(text, rect, format, measure, CellHeight());
    if ((format & DT_CALCRECT) != 0)
        ApplyCalcRect(layout, rect);
    return layout.height;
}

std::unique_ptr<Canvas>
RecordingCanvas::CreateCompatibleCanvas(std::int32_t width, std::int32_t height, bool monochrome)
{
    Record("CreateCompatibleCanvas", {width, height, monochrome});
    auto canvas = std::make_unique<RecordingCanvas>(CanvasSize{width, height});
    // Text settings are copied so that text measures the same on both canvases; later changes to
    // one do not reach the other. The new canvas starts with its own record, state and pixels, so
    // its calls do not show up in this one's list.
    canvas->m_Extents = m_Extents;
    canvas->m_CharacterWidth = m_CharacterWidth;
    canvas->m_TextHeight = m_TextHeight;
    return canvas;
}

// Copies no pixels, and the source canvas is left out of the record; only the position, size and
// source offset can be checked.
void RecordingCanvas::BitBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, const Canvas&, std::int32_t sourceX,
                             std::int32_t sourceY)
{
    Record("BitBlt", {x, y, width, height, sourceX, sourceY});
}
