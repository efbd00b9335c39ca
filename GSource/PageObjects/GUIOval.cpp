#include "GSource/PageObjects/GUIOval.h"

#include "GSource/Document/GContextMenus.h"

namespace {

constexpr int32_t kOvalMenu = 1044;

const bool kRegistered = [] {
    RegisterContextMenu(kOvalMenu, {{"Oval Options...", 2021},
                                    {},
                                    {"Cu&t\tCtrl+X", 1964},
                                    {"&Copy\tCtrl+C", 1965},
                                    {"&Duplicate\tCtrl-D", 2038},
                                    {"D&elete\tDel", 2137},
                                    {},
                                    {"Move To &Front", 2189},
                                    {"Move To &Back", 2190},
                                    {},
                                    {"Help...", 2212}});
    return true;
}();

}  // namespace

GUIOval::GUIOval() { InitializeShape(); }

GUIOval::GUIOval(GStdObject* source) : GUIShape(source)
{
    InitializeShape();
    CopyFrom(source);
}

GUIOval::GUIOval(int32_t type, GStdObject* parent) : GUIShape(type, parent) { InitializeShape(); }

int32_t GUIOval::OSGetContextMenu(const GMouseEvent*) { return kOvalMenu; }
