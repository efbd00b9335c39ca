// A canvas that passes every call to another one and, unless told otherwise, does not claim to
// paint whole pixels, so that drawing code which takes short cuts on such surfaces draws through
// its plain path onto the same image. Pixel tests compare the two pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/ForwardingCanvas.h"

class PlainPixelsCanvas final : public ForwardingCanvas {
public:
    explicit PlainPixelsCanvas(Platform::Canvas& inner) : ForwardingCanvas(inner) {}

    bool PaintsWholePixels() const override { return m_bWholePixels; }
    bool IsPrinting() const override { return m_bPrinting || m_Inner.IsPrinting(); }
    void LineTo(std::int32_t x, std::int32_t y) override
    {
        ++m_nLinePoints;
        m_Inner.LineTo(x, y);
    }
    void Polyline(const std::vector<Platform::CanvasPoint>& points) override
    {
        m_nLinePoints += points.size();
        m_Inner.Polyline(points);
    }

    // Set: the surface stands for paper (a printer, which draws lines unless m_bWholePixels).
    bool m_bPrinting = false;
    // Set: the surface says it paints whole pixels, as the canvas it passes to does.
    bool m_bWholePixels = false;
    // The line ends handed to it (LineTo and Polyline points).
    std::size_t m_nLinePoints = 0;
};
