// A canvas that draws on another one and keeps every text drawn (not those only measured with
// DT_CALCRECT), in order, with the box each was drawn in: for comparing what the screen, paper
// and a reopened document show, each surface measuring in its own fonts.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ForwardingCanvas.h"

struct CollectedText {
    std::string text;
    Platform::CanvasRect box;
    unsigned format = 0;
};

class TextCollectingCanvas final : public ForwardingCanvas {
public:
    explicit TextCollectingCanvas(Platform::Canvas* inner) : ForwardingCanvas(*inner) {}

    const std::vector<CollectedText>& Texts() const { return m_Texts; }

    int DrawText(const std::string& text, Platform::CanvasRect& rect, unsigned format) override
    {
        if ((format & Platform::DT_CALCRECT) == 0)
            m_Texts.push_back({text, rect, format});
        return m_Inner.DrawText(text, rect, format);
    }

private:
    std::vector<CollectedText> m_Texts;
};
