#include "GSource/Core/GOutOfMemory.h"

#include <new>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"

void ReportNotEnoughMemory(int stringID) { ReportNotEnoughMemory(LoadResourceString(stringID)); }

void ReportNotEnoughMemory(const std::string& text)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr)
        brain->FreeLowMemoryBuffer();
    MessageBoxOK(text);
    if (brain == nullptr)
        return;
    try {
        brain->AllocateLowMemoryBuffer();
    } catch (const std::bad_alloc&) {
        // Still no room: the next report goes without it.
    }
}
