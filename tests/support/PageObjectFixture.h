// A test fixture for pages and page objects: the platform fakes, a brain whose factory makes
// PageObjectProbes for the page-object types, a current page of 10 by 7.5 inches and a screen
// of 50 pixels per inch with its origin at (0, 0).
#pragma once

#include <cstdint>
#include <memory>

#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PageObjectProbe.h"
#include "tests/support/PageObjectProbeBrain.h"

class PageObjectFixture : public CoreFixture {
protected:
    void SetUp() override
    {
        m_pBrain = std::make_unique<PageObjectProbeBrain>();
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 10.0, 7.5));
        GDrawing::SetScreenScale(50.0);
        GDrawing::SetScreenOrigin(0, 0);
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    PageObjectProbe* Add(const GDoubleRect& bounds,
                         int32_t type = GObjectTypeCode::kPageRectangle) const
    {
        return PageObjectProbe::AddTo(Page(), bounds, type);
    }
};
