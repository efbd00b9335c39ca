// The drawing layer's process-wide values, shared by its two halves (GDrawing.cpp and
// GDrawing_OS.cpp); everything else reads them through GDrawing's accessors.
#pragma once

#include <cstdint>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GRect.h"
#include "GSource/Drawing/GDrawing.h"

struct GDrawingState {
    double screenResolution = 72.0;
    double screenScale = 72.0;
    int32_t screenOriginX = 0;
    int32_t screenOriginY = 0;
    double printerResolution = 300.0;
    double printerScale = 72.0;
    int32_t printerOriginX = 0;
    int32_t printerOriginY = 0;
    GRect screenViewRect;
    GRect printerPageRect;
    GDoubleRect printerPageBounds;
    GPrinterMargins printerMargins;
    GRGBColor lightGray{0xF7F7, 0xF7F7, 0xF7F7};
    GRGBColor shadeGray{0xF0F0, 0xF0F0, 0xF0F0};
};

GDrawingState& DrawingState();
