// What the page's window half offers besides the page's own operations: the clipboard format
// of page objects, the page dialogs' front-ends, the printing query and the area the view
// shows of a page.
#pragma once

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Document/GPageOptions.h"

class GPage;

// The private clipboard format of page objects: the fragment text with its terminating NUL.
inline constexpr const char* kPageObjectsClipboardFormat = "Quorvane Tavik GUIObjects (1.0)";

// True when the view exists and the clipboard holds page objects.
bool IsPageObjectsFormatAvailable();
// Page Options on a copy of the record; on OK the record takes the edited copy.
bool RunPageOptionsDialog(GPageOptions& options);
// Printing is always possible: without a printer the job goes to a PDF file.
bool OSCanPrint();

// What the view draws and scrolls over, in inches: the page and, in screen view, whatever of
// its objects reaches past its right or bottom edge (a page that became smaller than its
// objects, a document laid out on a larger screen), so that every object can be reached.
GDoubleRect GetPageViewExtent(const GPage& page);
