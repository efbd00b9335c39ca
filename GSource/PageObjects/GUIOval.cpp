/*
 * Builds page ovals and registers context menu 1044 for them during static initialization;
 * options, drawing and streaming come from GUIShape.
 */
#include "GSource/PageObjects/GUIOval.h"

#include "GSource/Document/GContextMenus.h"

namespace {

constexpr int32_t kOvalMenu = 1044;

const bool kRegistered = [] {
    RegisterContextMenu(kOvalMenu, WithEditItems({{"Oval Options...", 2021}}, 2212));
    return true;
}();

}  // namespace

GUIOval::GUIOval() { InitializeShape(); }

GUIOval::GUIOval(GStdObject* source) : GUIShape(source)
{
    // Defaults go in first, so CopyFrom can overwrite them.
    InitializeShape();
    CopyFrom(source);
}

GUIOval::GUIOval(int32_t type, GStdObject* parent) : GUIShape(type, parent) { InitializeShape(); }

int32_t GUIOval::OSGetContextMenu(const GMouseEvent*) { return kOvalMenu; }
