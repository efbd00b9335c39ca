#include "GSource/Core/GWaitCursor.h"

#include "Platform/CursorDisplay.h"

namespace {
// Guards alive on the user-interface thread, where all long work runs.
int g_nOpenGuards = 0;
}  // namespace

GWaitCursor::GWaitCursor()
{
    if (g_nOpenGuards++ == 0)
        Platform::GetCursorDisplay().BeginLongWork();
}

GWaitCursor::~GWaitCursor()
{
    if (--g_nOpenGuards == 0) {
        Platform::CursorDisplay& display = Platform::GetCursorDisplay();
        display.EndLongWork();
        display.ShowCursorResource(kOrdinaryPointerResource);
    }
}
