// A printer page in memory for pixel checks: an image canvas flagged as printing, so drawing
// code takes its printer mapping, while the test can still read every pixel back.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Canvas.h"

class QImage;

class PrintingImageCanvas {
public:
    PrintingImageCanvas(std::int32_t width, std::int32_t height, int dotsPerInch);
    ~PrintingImageCanvas();
    PrintingImageCanvas(const PrintingImageCanvas&) = delete;
    PrintingImageCanvas& operator=(const PrintingImageCanvas&) = delete;

    Platform::Canvas* Get() const { return m_pCanvas.get(); }

private:
    std::unique_ptr<QImage> m_pImage;
    std::unique_ptr<Platform::Canvas> m_pCanvas;
};
