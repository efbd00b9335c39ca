#include "GSource/Drawing/stExcludeClipRegions.h"

#include <iterator>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIObject.h"

namespace {

Platform::CanvasRect ScreenRect(const GDoubleRect& inches)
{
    return GDrawing::ClampRect16(GDrawing::ToScreenPixelRect(inches));
}

}  // namespace

stExcludeClipRegions::stExcludeClipRegions(Platform::Canvas* dc, GUIObject* object) : m_pDC(dc)
{
    if (m_pDC == nullptr)
        return;
    m_nSavedState = m_pDC->SaveDC();
    if (m_pDC->IsPrinting() || object == nullptr)
        return;
    // Every rectangle here is in the canvas's logical pixels, the space its clip calls take.
    ExcludeObjectsInFront(object);
    m_pDC->IntersectClipRect(ScreenRect(object->GetBounds()));
    GApplicationBrain* brain = GetApplicationBrain();
    GPage* page = brain != nullptr ? brain->GetCurrentPage() : nullptr;
    if (page != nullptr)
        m_pDC->IntersectClipRect(ScreenRect(page->GetBounds()));
}

stExcludeClipRegions::~stExcludeClipRegions()
{
    if (m_pDC != nullptr && m_nSavedState != 0)
        m_pDC->RestoreDC(m_nSavedState);
}

void stExcludeClipRegions::ExcludeObjectsInFront(GUIObject* object)
{
    GStdObject* current = object;
    while (true) {
        GStdObject* parent = current->GetParent();
        if (parent == nullptr || parent->GetType() == GObjectTypeCode::kTemporaryObjects)
            return;
        // The children after current are drawn after it, over it.
        const GStdObjectList& children = parent->GetChildren();
        for (auto child = children.rbegin(); child != children.rend() && *child != current;
             ++child) {
            const auto* sibling = dynamic_cast<const GUIObject*>(*child);
            if (sibling != nullptr && !sibling->IsBackgroundTransparent() && sibling->FillsBounds())
                m_pDC->ExcludeClipRect(ScreenRect(sibling->GetBounds()));
        }
        if (parent->GetType() == GObjectTypeCode::kPage)
            return;
        current = parent;
    }
}
