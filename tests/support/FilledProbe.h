// A stand-in page object that paints its bounds in one colour, so that a picture of the page,
// of its printout or of the view shows where it went. Its draws are counted.
#pragma once

#include <cstdint>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "Platform/Canvas.h"
#include "tests/support/PageObjectProbe.h"

inline constexpr Platform::COLORREF kProbeColor = Platform::MakeCOLORREF(0x20, 0x90, 0x40);

class FilledProbe : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;

    static FilledProbe* AddTo(GPage* page, const GDoubleRect& bounds,
                              int32_t type = GObjectTypeCode::kPageRectangle)
    {
        return AddNew<FilledProbe>(page, bounds, type);
    }

    void OSDraw() override
    {
        PageObjectProbe::OSDraw();
        if (Platform::Canvas* dc = GetPage()->GetCDC())
            dc->FillSolidRect(GDrawing::ToClampedPixelRect(GetBounds(), dc->IsPrinting()),
                              kProbeColor);
    }
};
