/*
 * Builds a white image at the given print resolution and a canvas that paints on it in printing
 * mode.
 */
#include "tests/support/PrintingImageCanvas.h"

#include <QImage>

#include "Platform/Qt/QtCanvas.h"

namespace {

constexpr double kInchesPerMeter = 39.37007874015748;

}  // namespace

PrintingImageCanvas::PrintingImageCanvas(std::int32_t width, std::int32_t height, int dotsPerInch)
    : m_pImage(std::make_unique<QImage>(width, height, QImage::Format_RGB32))
{
    // A new QImage has undefined pixels until it is filled.
    m_pImage->fill(Qt::white);
    // Adding 0.5 rounds to the nearest whole number: 72 dots per inch is 2834.65 per metre, stored
    // as 2835.
    const int dotsPerMeter = static_cast<int>(dotsPerInch * kInchesPerMeter + 0.5);
    m_pImage->setDotsPerMeterX(dotsPerMeter);
    m_pImage->setDotsPerMeterY(dotsPerMeter);
    m_pCanvas = std::make_unique<Platform::QtCanvas>(m_pImage.get(), true);
}

PrintingImageCanvas::~PrintingImageCanvas() = default;
