/*
 * Climbs from an object's parent towards the page and, at each level, reads the children backwards
 * until it meets the branch it came from.
 */
#include "GSource/PageObjects/GOpaqueFramesInFront.h"

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/PageObjects/GUIObject.h"

std::vector<GDoubleRect> GetOpaqueFramesInFront(GUIObject* object)
{
    std::vector<GDoubleRect> frames;
    // For a null object current is null as well, so no object on the page ends the inner loop
    // early.
    GStdObject* current = object;
    GStdObject* container = object != nullptr ? object->GetParent() : GetCurrentPageStdObject();
    while (container != nullptr && container->GetType() != GObjectTypeCode::kTemporaryObjects) {
        // The children after current are drawn after it, over it.
        const GStdObjectList& children = container->GetChildren();
        for (auto child = children.rbegin(); child != children.rend() && *child != current;
             ++child) {
            const auto* front = dynamic_cast<const GUIObject*>(*child);
            if (front != nullptr && !front->IsBackgroundTransparent() && front->FillsBounds())
                frames.push_back(front->GetBounds());
        }
        if (container->GetType() == GObjectTypeCode::kPage)
            break;
        // The group becomes the stopping place in its parent: for an object in group G of a page
        // holding A, G, C, the page level looks only at C.
        current = container;
        container = container->GetParent();
    }
    return frames;
}
