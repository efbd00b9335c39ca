/*
 * Builds page rectangles, registers their context menu, and registers the options access through
 * which the option routine reads, edits and sets a shape's options.
 */
#include "GSource/PageObjects/GUIRect.h"

#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GOptionRoutine.h"

namespace {

constexpr int32_t kRectangleMenu = 1045;

// The page's shape option routine reaches rectangles and ovals through this access.
const bool kRegistered = [] {
    // The dynamic_cast accepts a GUIShape of either kind and guards the unchecked static_casts in
    // the next two functions, which rely on it having passed the object.
    GOptionAccess<GOvalAndRectOptions>::Register(GOptionAccess<GOvalAndRectOptions>{
        [](GUIObject* object) { return dynamic_cast<GUIShape*>(object) != nullptr; },
        [](GUIObject* object) { return static_cast<GUIShape*>(object)->GetOptions(); },
        [](GUIObject* object, const GOvalAndRectOptions& options) {
            static_cast<GUIShape*>(object)->SetOptions(options);
        },
        [](GOvalAndRectOptions& options, int32_t) {
            return GUIShape::RunOvalAndRectOptionsDialog(&options);
        }});
    RegisterContextMenu(kRectangleMenu, WithEditItems({{"Rectangle Options...", 2022}}, 2214));
    return true;
}();

}  // namespace

GUIRect::GUIRect() { InitializeShape(); }

GUIRect::GUIRect(GStdObject* source) : GUIShape(source)
{
    // Must come before CopyFrom, or the defaults would replace the copied values.
    InitializeShape();
    CopyFrom(source);
}

GUIRect::GUIRect(int32_t type, GStdObject* parent) : GUIShape(type, parent) { InitializeShape(); }

int32_t GUIRect::OSGetContextMenu(const GMouseEvent*) { return kRectangleMenu; }
