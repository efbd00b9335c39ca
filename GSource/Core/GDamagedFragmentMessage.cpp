/*
 * Fills the line number into the string-table text by plain replacement, not printf formatting,
 * and shows the message.
 */
#include "GSource/Core/GDamagedFragmentMessage.h"

#include <string>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "Resources/StringIDs.h"

void ReportDamagedFragment(int line)
{
    MessageBoxOK(
        ReplaceAll(LoadResourceString(GStringID::kDamagedFragment), "%s", std::to_string(line)));
}
