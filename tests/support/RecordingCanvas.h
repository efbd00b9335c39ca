// A canvas for call-level checks: it records every state change and drawing call in order,
// keeps the drawing state (saved and restored as a real surface does), remembers the pixels set
// one by one (the rest read white) and measures text from set extents: a text given its own
// extent answers it, any other text its character count times the character width and the
// font's cell height.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Canvas.h"

struct RecordedCall {
    std::string name;
    std::vector<std::int64_t> values;
    std::string text;
    // "Name(v1,v2)" and, for text calls, a blank and the quoted text.
    std::string ToString() const;
};

class RecordingCanvas final : public Platform::Canvas {
public:
    RecordingCanvas();
    explicit RecordingCanvas(Platform::CanvasSize size);

    void SetPrinting(bool printing) { m_bPrinting = printing; }
    void SetSize(Platform::CanvasSize size) { m_Size = size; }
    void SetPixelsPerInch(std::int32_t pixelsPerInch) { m_PixelsPerInch = pixelsPerInch; }
    void SetTextExtent(const std::string& text, Platform::CanvasSize extent);
    // Width of a character without a set extent; 0 takes half the font's cell height.
    void SetCharacterWidth(std::int32_t width) { m_CharacterWidth = width; }
    // Height of every text without a set extent, whatever the font; 0 takes the font's cell
    // height.
    void SetTextHeight(std::int32_t height) { m_TextHeight = height; }
    // The colours the surface shows; unset, every colour shows as itself.
    void SetNearestColor(std::function<Platform::COLORREF(Platform::COLORREF)> nearest)
    {
        m_NearestColor = std::move(nearest);
    }

    const std::vector<RecordedCall>& Calls() const { return m_Calls; }
    std::vector<std::string> CallTexts() const;
    std::vector<RecordedCall> CallsNamed(const std::string& name) const;
    void ClearCalls() { m_Calls.clear(); }
    // The line segments drawn with MoveTo and LineTo, as (x1, y1, x2, y2).
    std::vector<Platform::CanvasRect> Segments() const;
    int SavedStateCount() const { return static_cast<int>(m_Saved.size()); }

    Platform::CanvasPen SelectPen(const Platform::CanvasPen& pen) override;
    Platform::CanvasBrush SelectBrush(const Platform::CanvasBrush& brush) override;
    Platform::CanvasFont SelectFont(const Platform::CanvasFont& font) override;
    Platform::CanvasPen GetPen() const override { return m_State.pen; }
    Platform::CanvasBrush GetBrush() const override { return m_State.brush; }
    Platform::CanvasFont GetFont() const override { return m_State.font; }

    Platform::COLORREF SetTextColor(Platform::COLORREF color) override;
    Platform::COLORREF GetTextColor() const override { return m_State.textColor; }
    Platform::COLORREF SetBkColor(Platform::COLORREF color) override;
    Platform::COLORREF GetBkColor() const override { return m_State.bkColor; }
    int SetBkMode(int mode) override;
    int GetBkMode() const override { return m_State.bkMode; }
    int SetROP2(int mode) override;
    int GetROP2() const override { return m_State.rop; }

    int SaveDC() override;
    bool RestoreDC(int saved) override;
    void IntersectClipRect(const Platform::CanvasRect& rect) override;
    void ExcludeClipRect(const Platform::CanvasRect& rect) override;
    Platform::CanvasPoint SetViewportOrg(Platform::CanvasPoint origin) override;
    Platform::CanvasPoint GetViewportOrg() const override { return m_State.origin; }

    bool IsPrinting() const override { return m_bPrinting; }
    Platform::CanvasSize GetSize() const override { return m_Size; }
    Platform::CanvasSize GetPixelsPerInch() const override
    {
        return {m_PixelsPerInch, m_PixelsPerInch};
    }
    Platform::COLORREF GetNearestColor(Platform::COLORREF color) const override
    {
        return m_NearestColor ? m_NearestColor(color) : color;
    }

    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Polyline(const std::vector<Platform::CanvasPoint>& points) override;
    void Polygon(const std::vector<Platform::CanvasPoint>& points) override;
    void Rectangle(const Platform::CanvasRect& rect) override;
    void Ellipse(const Platform::CanvasRect& rect) override;
    void FillSolidRect(const Platform::CanvasRect& rect, Platform::COLORREF color) override;
    void FillRect(const Platform::CanvasRect& rect, const Platform::CanvasBrush& brush) override;
    Platform::COLORREF SetPixel(std::int32_t x, std::int32_t y, Platform::COLORREF color) override;
    Platform::COLORREF GetPixel(std::int32_t x, std::int32_t y) const override;

    int DrawText(const std::string& text, Platform::CanvasRect& rect, unsigned format) override;
    Platform::CanvasSize GetTextExtent(const std::string& text) override;

    std::unique_ptr<Platform::Canvas>
    CreateCompatibleCanvas(std::int32_t width, std::int32_t height, bool monochrome) override;
    void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                const Platform::Canvas& source, std::int32_t sourceX,
                std::int32_t sourceY) override;
    std::vector<std::uint8_t> GetPixelRows24() const override { return {}; }

private:
    struct State {
        Platform::CanvasPen pen;
        Platform::CanvasBrush brush;
        Platform::CanvasFont font;
        Platform::COLORREF textColor = 0;
        Platform::COLORREF bkColor = 0xFFFFFF;
        int bkMode = Platform::BK_OPAQUE;
        int rop = Platform::R2_COPYPEN;
        Platform::CanvasPoint origin;
        Platform::CanvasPoint position;
    };

    void Record(std::string name, std::vector<std::int64_t> values, std::string text = {});
    void RecordRect(const std::string& name, const Platform::CanvasRect& rect,
                    std::vector<std::int64_t> more = {});
    std::int32_t CellHeight() const;

    State m_State;
    std::vector<State> m_Saved;
    std::vector<RecordedCall> m_Calls;
    std::map<std::pair<std::int64_t, std::int64_t>, Platform::COLORREF> m_Pixels;
    std::map<std::string, Platform::CanvasSize> m_Extents;
    Platform::CanvasSize m_Size{1000, 1000};
    std::int32_t m_PixelsPerInch = 96;
    std::int32_t m_CharacterWidth = 10;
    std::int32_t m_TextHeight = 0;
    bool m_bPrinting = false;
    std::function<Platform::COLORREF(Platform::COLORREF)> m_NearestColor;
};
