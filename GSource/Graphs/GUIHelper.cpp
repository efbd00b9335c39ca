#include "GSource/Graphs/GUIHelper.h"

void GUIHelper::ResetBounds() { SetBounds(GDoubleRect()); }

void GUIHelper::RebuildContent(bool update)
{
    if (update)
        UpdateOSData(1);
}
