// Telling the user that a command ran out of memory, from the command's edge, where the half
// that was done has been undone: the low-memory reserve goes so that the message can be shown,
// and is taken again afterwards.
#pragma once

#include <string>

// Shows the string-table text ("There is not enough memory to ...") in an OK box.
void ReportNotEnoughMemory(int stringID);
// The same with a text made by the caller.
void ReportNotEnoughMemory(const std::string& text);
