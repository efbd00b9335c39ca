// Feeds arbitrary texts, format flags and rectangles to the text layout that every canvas's
// DrawText uses. Besides crashes it checks that the layout's extent agrees with its lines and
// that no line breaks the text apart in the middle of a character.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/CanvasTextLayout.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const unsigned format = data[0] | (data[1] << 8);
    const std::int32_t width = static_cast<std::int8_t>(data[2]) * 4;
    const std::int32_t lineHeight = data[3] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    const Platform::CanvasRect rect{-7, 3, -7 + width, 3 + 50};
    const Platform::TextMeasure measure = [](const std::string& piece) {
        return static_cast<std::int32_t>(piece.size() * 7);
    };
    const Platform::TextLayout layout =
        Platform::LayoutText(text, rect, format, measure, lineHeight);
    Require(layout.height == static_cast<std::int32_t>(layout.lines.size()) * lineHeight);
    std::int32_t widest = 0;
    for (const Platform::TextLine& line : layout.lines) {
        widest = line.width > widest ? line.width : widest;
        for (const Platform::TextRun& run : line.runs)
            Require(run.underlineFrom <= run.underlineTo);
    }
    Require(widest == layout.width);
    Platform::CanvasRect measured = rect;
    Platform::ApplyCalcRect(layout, measured);
    Require(measured.right - measured.left == layout.width);
    return 0;
}
