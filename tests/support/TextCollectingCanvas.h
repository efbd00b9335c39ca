// A canvas that draws on another one and keeps every text drawn (not those only measured with
// DT_CALCRECT), in order, with the box each was drawn in: for comparing what the screen, paper
// and a reopened document show, each surface measuring in its own fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Canvas.h"

struct CollectedText {
    std::string text;
    Platform::CanvasRect box;
    unsigned format = 0;
};

class TextCollectingCanvas final : public Platform::Canvas {
public:
    explicit TextCollectingCanvas(Platform::Canvas* inner) : m_pInner(inner) {}

    const std::vector<CollectedText>& Texts() const { return m_Texts; }

    Platform::CanvasPen SelectPen(const Platform::CanvasPen& pen) override
    {
        return m_pInner->SelectPen(pen);
    }
    Platform::CanvasBrush SelectBrush(const Platform::CanvasBrush& brush) override
    {
        return m_pInner->SelectBrush(brush);
    }
    Platform::CanvasFont SelectFont(const Platform::CanvasFont& font) override
    {
        return m_pInner->SelectFont(font);
    }
    Platform::CanvasPen GetPen() const override { return m_pInner->GetPen(); }
    Platform::CanvasBrush GetBrush() const override { return m_pInner->GetBrush(); }
    Platform::CanvasFont GetFont() const override { return m_pInner->GetFont(); }
    Platform::COLORREF SetTextColor(Platform::COLORREF color) override
    {
        return m_pInner->SetTextColor(color);
    }
    Platform::COLORREF GetTextColor() const override { return m_pInner->GetTextColor(); }
    Platform::COLORREF SetBkColor(Platform::COLORREF color) override
    {
        return m_pInner->SetBkColor(color);
    }
    Platform::COLORREF GetBkColor() const override { return m_pInner->GetBkColor(); }
    int SetBkMode(int mode) override { return m_pInner->SetBkMode(mode); }
    int GetBkMode() const override { return m_pInner->GetBkMode(); }
    int SetROP2(int mode) override { return m_pInner->SetROP2(mode); }
    int GetROP2() const override { return m_pInner->GetROP2(); }
    int SaveDC() override { return m_pInner->SaveDC(); }
    bool RestoreDC(int saved) override { return m_pInner->RestoreDC(saved); }
    void IntersectClipRect(const Platform::CanvasRect& rect) override
    {
        m_pInner->IntersectClipRect(rect);
    }
    void ExcludeClipRect(const Platform::CanvasRect& rect) override
    {
        m_pInner->ExcludeClipRect(rect);
    }
    Platform::CanvasRect GetClipBox() const override { return m_pInner->GetClipBox(); }
    Platform::CanvasPoint SetViewportOrg(Platform::CanvasPoint origin) override
    {
        return m_pInner->SetViewportOrg(origin);
    }
    Platform::CanvasPoint GetViewportOrg() const override { return m_pInner->GetViewportOrg(); }
    bool IsPrinting() const override { return m_pInner->IsPrinting(); }
    bool PaintsWholePixels() const override { return m_pInner->PaintsWholePixels(); }
    Platform::CanvasSize GetSize() const override { return m_pInner->GetSize(); }
    Platform::CanvasSize GetPixelsPerInch() const override { return m_pInner->GetPixelsPerInch(); }
    Platform::COLORREF GetNearestColor(Platform::COLORREF color) const override
    {
        return m_pInner->GetNearestColor(color);
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { m_pInner->MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { m_pInner->LineTo(x, y); }
    void Polyline(const std::vector<Platform::CanvasPoint>& points) override
    {
        m_pInner->Polyline(points);
    }
    void Polygon(const std::vector<Platform::CanvasPoint>& points) override
    {
        m_pInner->Polygon(points);
    }
    void Rectangle(const Platform::CanvasRect& rect) override { m_pInner->Rectangle(rect); }
    void Ellipse(const Platform::CanvasRect& rect) override { m_pInner->Ellipse(rect); }
    void FillSolidRect(const Platform::CanvasRect& rect, Platform::COLORREF color) override
    {
        m_pInner->FillSolidRect(rect, color);
    }
    void FillRect(const Platform::CanvasRect& rect, const Platform::CanvasBrush& brush) override
    {
        m_pInner->FillRect(rect, brush);
    }
    Platform::COLORREF SetPixel(std::int32_t x, std::int32_t y, Platform::COLORREF color) override
    {
        return m_pInner->SetPixel(x, y, color);
    }
    Platform::COLORREF GetPixel(std::int32_t x, std::int32_t y) const override
    {
        return m_pInner->GetPixel(x, y);
    }
    int DrawText(const std::string& text, Platform::CanvasRect& rect, unsigned format) override
    {
        if ((format & Platform::DT_CALCRECT) == 0)
            m_Texts.push_back({text, rect, format});
        return m_pInner->DrawText(text, rect, format);
    }
    Platform::CanvasSize GetTextExtent(const std::string& text) override
    {
        return m_pInner->GetTextExtent(text);
    }
    std::unique_ptr<Platform::Canvas> CreateCompatibleCanvas(std::int32_t width,
                                                             std::int32_t height,
                                                             bool monochrome) override
    {
        return m_pInner->CreateCompatibleCanvas(width, height, monochrome);
    }
    void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                const Platform::Canvas& source, std::int32_t sourceX,
                std::int32_t sourceY) override
    {
        m_pInner->BitBlt(x, y, width, height, source, sourceX, sourceY);
    }
    std::vector<std::uint8_t> GetPixelRows24() const override
    {
        return m_pInner->GetPixelRows24();
    }

private:
    Platform::Canvas* m_pInner;
    std::vector<CollectedText> m_Texts;
};
