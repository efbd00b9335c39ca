// A canvas that passes every call to another one: the base of the test canvases that watch or
// change a few calls on their way to a real surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Canvas.h"

// A derived canvas overrides just the calls it watches or changes and leaves the rest to these.
// Pens, colours, clip and origin live in the inner canvas alone, so no copy here can fall out of
// step. An override sees calls made through this object, not those the inner canvas makes on
// itself while carrying one out.
class ForwardingCanvas : public Platform::Canvas {
public:
    // Keeps a reference, not a copy: the inner canvas must outlive this one, and drawing through
    // either lands on the same surface.
    explicit ForwardingCanvas(Platform::Canvas& inner) : m_Inner(inner) {}

    Platform::CanvasPen SelectPen(const Platform::CanvasPen& pen) override
    {
        return m_Inner.SelectPen(pen);
    }
    Platform::CanvasBrush SelectBrush(const Platform::CanvasBrush& brush) override
    {
        return m_Inner.SelectBrush(brush);
    }
    Platform::CanvasFont SelectFont(const Platform::CanvasFont& font) override
    {
        return m_Inner.SelectFont(font);
    }
    Platform::CanvasPen GetPen() const override { return m_Inner.GetPen(); }
    Platform::CanvasBrush GetBrush() const override { return m_Inner.GetBrush(); }
    Platform::CanvasFont GetFont() const override { return m_Inner.GetFont(); }
    Platform::COLORREF SetTextColor(Platform::COLORREF color) override
    {
        return m_Inner.SetTextColor(color);
    }
    Platform::COLORREF GetTextColor() const override { return m_Inner.GetTextColor(); }
    Platform::COLORREF SetBkColor(Platform::COLORREF color) override
    {
        return m_Inner.SetBkColor(color);
    }
    Platform::COLORREF GetBkColor() const override { return m_Inner.GetBkColor(); }
    int SetBkMode(int mode) override { return m_Inner.SetBkMode(mode); }
    int GetBkMode() const override { return m_Inner.GetBkMode(); }
    int SetROP2(int mode) override { return m_Inner.SetROP2(mode); }
    int GetROP2() const override { return m_Inner.GetROP2(); }
    // The saved state is the inner canvas's, and so is the number returned, which RestoreDC passes
    // back to it. A derived canvas with state of its own that should follow along must override
    // both.
    int SaveDC() override { return m_Inner.SaveDC(); }
    bool RestoreDC(int saved) override { return m_Inner.RestoreDC(saved); }
    void IntersectClipRect(const Platform::CanvasRect& rect) override
    {
        m_Inner.IntersectClipRect(rect);
    }
    void ExcludeClipRect(const Platform::CanvasRect& rect) override
    {
        m_Inner.ExcludeClipRect(rect);
    }
    Platform::CanvasRect GetClipBox() const override { return m_Inner.GetClipBox(); }
    // The origin is set on the inner canvas and coordinates are forwarded unshifted, so an
    // override of a drawing call sees them as the caller gave them.
    Platform::CanvasPoint SetViewportOrg(Platform::CanvasPoint origin) override
    {
        return m_Inner.SetViewportOrg(origin);
    }
    Platform::CanvasPoint GetViewportOrg() const override { return m_Inner.GetViewportOrg(); }
    bool IsPrinting() const override { return m_Inner.IsPrinting(); }
    bool PaintsWholePixels() const override { return m_Inner.PaintsWholePixels(); }
    Platform::CanvasSize GetSize() const override { return m_Inner.GetSize(); }
    Platform::CanvasSize GetPixelsPerInch() const override { return m_Inner.GetPixelsPerInch(); }
    Platform::COLORREF GetNearestColor(Platform::COLORREF color) const override
    {
        return m_Inner.GetNearestColor(color);
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { m_Inner.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { m_Inner.LineTo(x, y); }
    void Polyline(const std::vector<Platform::CanvasPoint>& points) override
    {
        m_Inner.Polyline(points);
    }
    void Polygon(const std::vector<Platform::CanvasPoint>& points) override
    {
        m_Inner.Polygon(points);
    }
    void Rectangle(const Platform::CanvasRect& rect) override { m_Inner.Rectangle(rect); }
    void Ellipse(const Platform::CanvasRect& rect) override { m_Inner.Ellipse(rect); }
    void FillSolidRect(const Platform::CanvasRect& rect, Platform::COLORREF color) override
    {
        m_Inner.FillSolidRect(rect, color);
    }
    void FillRect(const Platform::CanvasRect& rect, const Platform::CanvasBrush& brush) override
    {
        m_Inner.FillRect(rect, brush);
    }
    Platform::COLORREF SetPixel(std::int32_t x, std::int32_t y, Platform::COLORREF color) override
    {
        return m_Inner.SetPixel(x, y, color);
    }
    Platform::COLORREF GetPixel(std::int32_t x, std::int32_t y) const override
    {
        return m_Inner.GetPixel(x, y);
    }
    // The rectangle goes on by reference, so a change the inner canvas makes to it reaches the
    // caller.
    int DrawText(const std::string& text, Platform::CanvasRect& rect, unsigned format) override
    {
        return m_Inner.DrawText(text, rect, format);
    }
    Platform::CanvasSize GetTextExtent(const std::string& text) override
    {
        return m_Inner.GetTextExtent(text);
    }
    // The new canvas comes straight from the inner one and is not wrapped: drawing on it bypasses
    // the overrides of a derived class. One that must watch off-screen drawing has to override
    // this and wrap the result.
    std::unique_ptr<Platform::Canvas>
    CreateCompatibleCanvas(std::int32_t width, std::int32_t height, bool monochrome) override
    {
        return m_Inner.CreateCompatibleCanvas(width, height, monochrome);
    }
    // The source is handed on as it is. If it is itself a ForwardingCanvas, the inner canvas
    // receives the wrapper and not the surface behind it.
    void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                const Platform::Canvas& source, std::int32_t sourceX, std::int32_t sourceY) override
    {
        m_Inner.BitBlt(x, y, width, height, source, sourceX, sourceY);
    }
    std::vector<std::uint8_t> GetPixelRows24() const override { return m_Inner.GetPixelRows24(); }

protected:
    // Not owned. Derived canvases call it to reach the surface without passing through their own
    // overrides. Const methods can still change the surface through it, because constness does not
    // extend through a reference.
    Platform::Canvas& m_Inner;
};
