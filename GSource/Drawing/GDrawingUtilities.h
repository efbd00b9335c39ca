// Pixel and window helpers of the drawing code: dotted tree lines, repainting a page object's
// rectangle without what lies in front of it, the system's text for the last error, and the
// installed outline fonts.
#pragma once

#include <string>
#include <vector>

#include "GSource/Core/GDoubleRect.h"
#include "Platform/Canvas.h"

// Sets every pixel with even coordinate along a vertical (x1 = x2) or horizontal (y1 = y2)
// segment, both ends included; any other segment draws nothing.
void DrawDottedLine(Platform::Canvas* dc, int x1, int y1, int x2, int y2, Platform::COLORREF color);

// Invalidates the rectangle (page drawing pixels) in the document view, then takes back the
// parts covered by the frames (inches) of the opaque objects in front of the object drawn there
// (GetOpaqueFramesInFront gives them for a page object). Nothing without a main window.
void InvalidateObjectRect(Platform::CanvasRect rect,
                          const std::vector<GDoubleRect>& opaqueFramesInFront);

// Shows the system's text for the last error (errno) in an information box captioned "Error";
// when no error is recorded, a text saying that the operation failed.
void ShowLastErrorMessage();

// The family names of the installed outline fonts, in the system's order.
std::vector<std::string> GetTrueTypeFontNames();
