/*
 * Turns a text and a rectangle into positioned runs. LayoutText first strips the mnemonic
 * ampersands, then cuts the remaining text into paragraphs, wraps these into pieces when asked,
 * drops the pieces an edit control has no room for, and finally measures and aligns each piece.
 * The stages share one string and pass byte ranges into it, so once the ampersands are gone
 * nothing may change its length, or the pieces and the underline offset would point at other
 * characters.
 */
#include "Platform/CanvasTextLayout.h"

#include <algorithm>

namespace Platform {
namespace {

constexpr std::int32_t kTabStopCharacters = 8;

struct DisplayText {
    std::string text;
    std::size_t underline = std::string::npos;  // byte offset of the mnemonic character
};

// A sequence cut short by the end of the text is clamped to the bytes left, and a stray
// continuation byte counts as one, so stepping by the result always advances and stays inside the
// text; `at` must be below the text's size.
std::size_t Utf8Length(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

// "&&" stands for one ampersand; "&x" underlines x (the last such character wins, as in menus).
DisplayText RemovePrefixes(const std::string& text, bool keepAmpersands)
{
    DisplayText display;
    if (keepAmpersands) {
        display.text = text;
        return display;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            display.text += text[i];
            continue;
        }
        // A lone ampersand at the very end has nothing to mark and is dropped.
        if (i + 1 >= text.size())
            break;
        ++i;
        if (text[i] != '&')
            display.underline = display.text.size();
        display.text += text[i];
    }
    return display;
}

// A half-open range of byte offsets into the display text; begin equal to end is an empty line.
struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Keeps references to the display text and the measure, so both must outlive it.
class Layouter {
public:
    Layouter(const DisplayText& display, unsigned format, const TextMeasure& measure)
        : m_Display(display), m_Format(format), m_Measure(measure)
    {
        // At least 1, because ForEachRun divides by it.
        m_TabWidth = std::max<std::int32_t>(1, kTabStopCharacters * measure("x"));
    }

    bool ExpandsTabs() const { return (m_Format & DT_EXPANDTABS) != 0; }

    // Width of [begin, end) with tabs moved to the next stop when they are expanded.
    std::int32_t Width(std::size_t begin, std::size_t end) const
    {
        std::int32_t x = 0;
        ForEachRun(begin, end, [&](std::size_t runBegin, std::size_t runEnd, std::int32_t runX) {
            x = runX + m_Measure(Text(runBegin, runEnd));
        });
        return x;
    }

    // Visits the stretches between expanded tabs with their x from the line's start. The loop runs
    // to i == end so that the last run, even an empty one, is visited too. With a tab width of 56,
    // a run ending at 60 puts the next at (60 / 56 + 1) * 56 = 112; one ending exactly at 56 also
    // moves on to 112.
    template <class Visit>
    void ForEachRun(std::size_t begin, std::size_t end, Visit visit) const
    {
        std::int32_t x = 0;
        std::size_t runBegin = begin;
        for (std::size_t i = begin; i <= end; ++i) {
            const bool tab = i < end && ExpandsTabs() && m_Display.text[i] == '\t';
            if (i < end && !tab)
                continue;
            visit(runBegin, i, x);
            if (tab) {
                x += m_Measure(Text(runBegin, i));
                x = (x / m_TabWidth + 1) * m_TabWidth;
                runBegin = i + 1;
            }
        }
    }

    std::string Text(std::size_t begin, std::size_t end) const
    {
        return m_Display.text.substr(begin, end - begin);
    }

    // Splits [begin, end) into lines no wider than width, breaking after blanks; a word wider
    // than the width is broken between characters when editControl is set, else left whole.
    void Wrap(Piece paragraph, std::int32_t width, bool editControl, std::vector<Piece>& out) const
    {
        const std::string& text = m_Display.text;
        std::size_t position = paragraph.begin;
        if (position == paragraph.end) {
            out.push_back(paragraph);
            return;
        }
        while (position < paragraph.end) {
            std::size_t lastFit = std::string::npos;
            std::size_t firstWordEnd = std::string::npos;
            // Candidates are the ends of words, before the blanks. With one pixel per character,
            // width 7 and "one two three", b = 3 and 7 fit and 13 does not, so the line is [0, 7)
            // and, after the blank is skipped, the next is [8, 13).
            for (std::size_t b = position + 1; b <= paragraph.end; ++b) {
                const bool boundary = b == paragraph.end || (text[b] == ' ' && text[b - 1] != ' ');
                if (!boundary)
                    continue;
                if (firstWordEnd == std::string::npos)
                    firstWordEnd = b;
                if (Width(position, b) > width)
                    break;
                lastFit = b;
            }
            // Not even the first word fits. firstWordEnd is set by now, since the paragraph's end
            // counts as a boundary.
            if (lastFit == std::string::npos)
                lastFit =
                    editControl ? FittingCharacters(position, firstWordEnd, width) : firstWordEnd;
            out.push_back({position, lastFit});
            position = lastFit;
            while (position < paragraph.end && text[position] == ' ')
                ++position;
        }
    }

private:
    std::size_t FittingCharacters(std::size_t begin, std::size_t end, std::int32_t width) const
    {
        // The first character is taken unmeasured, even if it is wider than the line; otherwise
        // Wrap would never advance.
        std::size_t fit = begin + Utf8Length(m_Display.text, begin);
        for (std::size_t next = fit; next < end;) {
            next += Utf8Length(m_Display.text, next);
            if (Width(begin, next) > width)
                break;
            fit = next;
        }
        return fit;
    }

    const DisplayText& m_Display;
    unsigned m_Format;
    const TextMeasure& m_Measure;
    std::int32_t m_TabWidth = 1;
};

// In single-line mode breaks become blanks one for one, which keeps byte offsets valid. Otherwise
// CR, LF and CR LF each end a paragraph: "a\r\nb" gives [0, 1) and [3, 4), and a trailing break
// leaves an empty last paragraph.
std::vector<Piece> SplitParagraphs(std::string& text, bool singleLine)
{
    std::vector<Piece> paragraphs;
    if (singleLine) {
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        paragraphs.push_back({0, text.size()});
        return paragraphs;
    }
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        paragraphs.push_back({begin, i});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    paragraphs.push_back({begin, text.size()});
    return paragraphs;
}

std::int32_t AlignedX(const CanvasRect& rect, unsigned format, std::int32_t width)
{
    if ((format & DT_CENTER) != 0)
        return rect.left + (rect.right - rect.left - width) / 2;
    if ((format & DT_RIGHT) != 0)
        return rect.right - width;
    return rect.left;
}

std::int32_t FirstLineY(const CanvasRect& rect, unsigned format, std::int32_t height)
{
    // Vertical alignment applies to single lines only.
    if ((format & DT_SINGLELINE) == 0)
        return rect.top;
    if ((format & DT_VCENTER) != 0)
        return rect.top + (rect.bottom - rect.top - height) / 2;
    if ((format & DT_BOTTOM) != 0)
        return rect.bottom - height;
    return rect.top;
}

}  // namespace

TextLayout LayoutText(const std::string& text, const CanvasRect& rect, unsigned format,
                      const TextMeasure& measure, std::int32_t lineHeight)
{
    TextLayout layout;
    DisplayText display = RemovePrefixes(text, (format & DT_NOPREFIX) != 0);
    if (display.text.empty())
        return layout;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const std::vector<Piece> paragraphs = SplitParagraphs(display.text, singleLine);
    Layouter layouter(display, format, measure);

    std::vector<Piece> pieces;
    const bool wrap = !singleLine && (format & DT_WORDBREAK) != 0;
    for (const Piece& paragraph : paragraphs) {
        if (wrap)
            layouter.Wrap(paragraph, rect.right - rect.left, (format & DT_EDITCONTROL) != 0,
                          pieces);
        else
            pieces.push_back(paragraph);
    }

    // An edit control shows no partly visible last line.
    if ((format & DT_EDITCONTROL) != 0 && (format & DT_CALCRECT) == 0 && !singleLine) {
        // Counts whole lines: 50 pixels at a line height of 16 keep 3. The subtraction is done in
        // 64 bits so that extreme rectangles cannot overflow it.
        const std::int64_t room = static_cast<std::int64_t>(rect.bottom) - rect.top;
        const auto whole = static_cast<std::size_t>(std::max<std::int64_t>(
            0, lineHeight > 0 ? room / lineHeight : static_cast<std::int64_t>(pieces.size())));
        if (pieces.size() > whole)
            pieces.resize(whole);
    }

    // Taken after the trimming, so the reported height covers only the kept lines.
    layout.height = static_cast<std::int32_t>(pieces.size()) * lineHeight;
    std::int32_t y = FirstLineY(rect, format, layout.height);
    for (const Piece& piece : pieces) {
        TextLine line;
        line.y = y;
        line.width = layouter.Width(piece.begin, piece.end);
        const std::int32_t lineX = AlignedX(rect, format, line.width);
        layouter.ForEachRun(
            piece.begin, piece.end, [&](std::size_t begin, std::size_t end, std::int32_t x) {
                TextRun run{layouter.Text(begin, end), lineX + x, -1, -1};
                // Without a mnemonic the offset is npos, which fails the second test. For "Sa&ve"
                // the run is "Save", at is 2 and after is 3, so the underline goes from the width
                // of "Sa" to that of "Sav".
                if (display.underline >= begin && display.underline < end) {
                    const std::size_t at = display.underline - begin;
                    const std::size_t after = at + Utf8Length(display.text, display.underline);
                    run.underlineFrom = measure(run.text.substr(0, at));
                    run.underlineTo = measure(run.text.substr(0, after));
                }
                line.runs.push_back(std::move(run));
            });
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
        y += lineHeight;
    }
    return layout;
}

void ApplyCalcRect(const TextLayout& layout, CanvasRect& rect)
{
    rect.right = rect.left + layout.width;
    rect.bottom = rect.top + layout.height;
}

}  // namespace Platform
