/*
 * Enlarges small font sizes by a ladder of limits when the application brain's preference asks for
 * it.
 */
#include "GSource/Core/GLargeTextFontSize.h"

#include "GSource/Core/GApplicationBrain.h"

short EnlargedFontSize(short size, bool largeText)
{
    if (!largeText)
        return size;
    // The limits are tested in ascending order, so each step covers just the sizes above the
    // previous one: 7 becomes 9.
    if (size <= 6)
        return 8;
    if (size <= 8)
        return static_cast<short>(size + 2);
    if (size <= 10)
        return 12;
    if (size <= 12)
        return 14;
    if (size <= 14)
        return 16;
    return size;
}

short LargeTextFontSize(short size, bool, int)
{
    const GApplicationBrain* brain = GetApplicationBrain();
    return EnlargedFontSize(size, brain != nullptr && brain->GetLargeText());
}
