// Lays text out the way Canvas::DrawText places it: mnemonic ampersands, line breaks, word
// wrapping, tab stops and alignment in a rectangle. Plain C++, so every canvas, the recording
// one of the tests included, places text the same way; only measuring differs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Canvas.h"

namespace Platform {

struct TextRun {
    std::string text;
    std::int32_t x = 0;  // absolute
    // The mnemonic underline under one character, in pixels from x; from = to = -1 for none.
    std::int32_t underlineFrom = -1;
    std::int32_t underlineTo = -1;
};

struct TextLine {
    std::vector<TextRun> runs;
    std::int32_t y = 0;  // top of the line's cell
    std::int32_t width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    std::int32_t width = 0;   // of the widest line
    std::int32_t height = 0;  // lines times the line height
};

// The advance width of a piece of text on one line, without tabs.
using TextMeasure = std::function<std::int32_t(const std::string&)>;

// Lays the text out in the rectangle with the DT_ format flags; lineHeight is the font's cell
// height, which is also the line pitch.
TextLayout LayoutText(const std::string& text, const CanvasRect& rect, unsigned format,
                      const TextMeasure& measure, std::int32_t lineHeight);

// Applies a laid-out text's extent to the rectangle as DT_CALCRECT does: right and bottom.
void ApplyCalcRect(const TextLayout& layout, CanvasRect& rect);

}  // namespace Platform
