// The message of a clipboard fragment that does not paste whole: the data browser's paste and
// the page's both tell the user with it.
#pragma once

// Tells the user that the fragment is damaged from the line on ("%s" in the string-table text
// is the line's number).
void ReportDamagedFragment(int line);
