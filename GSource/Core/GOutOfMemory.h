// Telling the user that a command ran out of memory, from the command's edge, where the half
// that was done has been undone: the low-memory reserve goes so that the message can be shown,
// and is taken again afterwards.
#pragma once

#include <functional>
#include <string>

// Shows the string-table text ("There is not enough memory to ...") in an OK box.
void ReportNotEnoughMemory(int stringID);
// The same with a text made by the caller.
void ReportNotEnoughMemory(const std::string& text);

// Runs a command, or the drawing of what commands left, from where the user asked for it (a
// menu item, a tool, the view's redraw). When memory runs out on the way (std::bad_alloc) the
// command ends there: a step it had recorded is undone, so that the document is as it was, and
// the user is told ("Not enough free memory to continue. ..."). Answers whether it ran through.
bool RunEndingOnNoMemory(const std::function<void()>& command);
