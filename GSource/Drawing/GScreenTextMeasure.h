// Measures texts as the screen shows them, whatever surface is being drawn on: on the screen the
// surface itself, on paper a memory surface in the font the screen draws. A text chosen to fit a
// box is then chosen alike on the screen and on paper, where the printer's own font measures a
// little wider or narrower than the screen's at the same size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Canvas.h"

class GFontSpec;

class GScreenTextMeasure {
public:
    // The surface being drawn on, and the font and text scale it draws the texts in.
    GScreenTextMeasure(Platform::Canvas* dc, const GFontSpec& font, int percent);
    ~GScreenTextMeasure();
    GScreenTextMeasure(const GScreenTextMeasure&) = delete;
    GScreenTextMeasure& operator=(const GScreenTextMeasure&) = delete;

    // The width of the text in screen pixels; 0 where no surface measures.
    std::int32_t Width(const std::string& text) const;

private:
    Platform::Canvas* m_pDC;
    std::unique_ptr<Platform::Canvas> m_pScreen;  // on paper only
};
