// Pixel and window helpers of the drawing code: dotted tree lines, repainting a page object's
// rectangle without what lies in front of it, the system's text for the last error, and the
// installed outline fonts.
#pragma once

#include <string>
#include <vector>

#include "Platform/Canvas.h"

class GUIObject;

// Sets every pixel with even coordinate along a vertical (x1 = x2) or horizontal (y1 = y2)
// segment, both ends included; any other segment draws nothing.
void DrawDottedLine(Platform::Canvas* dc, int x1, int y1, int x2, int y2, Platform::COLORREF color);

// Invalidates the rectangle (page drawing pixels) in the document view, then takes back the
// parts covered by opaque rectangular objects in front of the object: its later siblings, then
// those of each enclosing group, up to the page. A null object stands for the current page's
// objects all lying in front. Nothing without a main window.
void InvalidateObjectRect(GUIObject* object, Platform::CanvasRect rect);

// Shows the system's text for the last error (errno) in an information box captioned "Error";
// when no error is recorded, a text saying that the operation failed.
void ShowLastErrorMessage();

// The family names of the installed outline fonts, in the system's order.
std::vector<std::string> GetTrueTypeFontNames();
