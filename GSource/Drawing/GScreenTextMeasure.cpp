/*
 * Measures on the drawing canvas itself unless that canvas is printing, when a memory canvas
 * prepared by the constructor takes over. The drawing canvas is only borrowed and must outlive
 * this object.
 */
#include "GSource/Drawing/GScreenTextMeasure.h"

#include "GSource/Core/GFontSpec.h"
#include "GSource/Drawing/GCanvasFont.h"
#include "GSource/Drawing/GDrawing.h"

GScreenTextMeasure::GScreenTextMeasure(Platform::Canvas* dc, const GFontSpec& font, int percent)
    : m_pDC(dc)
{
    if (dc == nullptr || !dc->IsPrinting())
        return;
    // One pixel is enough, since this canvas is only measured on and never drawn to.
    m_pScreen = Platform::CreateMemoryCanvas(1, 1);
    if (m_pScreen != nullptr)
        m_pScreen->SelectFont(CreateCanvasFont(m_pScreen.get(), &font, percent, true));
}

GScreenTextMeasure::~GScreenTextMeasure() = default;

std::int32_t GScreenTextMeasure::Width(const std::string& text) const
{
    // On screen the constructor's font is not used: the caller must already have selected the font
    // into the canvas.
    if (m_pDC != nullptr && !m_pDC->IsPrinting())
        return m_pDC->GetTextExtent(text).cx;
    // Without a memory surface, the printer's own measure in screen pixels.
    if (m_pScreen == nullptr)
        return m_pDC != nullptr ? GDrawing::ToScreenPixels(GDrawing::PixelsToInches(
                                      m_pDC->GetTextExtent(text).cx, true))
                                : 0;
    return m_pScreen->GetTextExtent(text).cx;
}
