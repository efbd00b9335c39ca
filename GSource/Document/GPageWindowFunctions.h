// What the page's window half offers besides the page's own operations: the clipboard format
// of page objects, the page dialogs' front-ends and the printing query.
#pragma once

#include "GSource/Document/GPageOptions.h"

// The private clipboard format of page objects: the fragment text with its terminating NUL.
inline constexpr const char* kPageObjectsClipboardFormat = "Quorvane Tavik GUIObjects (1.0)";

// True when the view exists and the clipboard holds page objects.
bool IsPageObjectsFormatAvailable();
// Page Options on a copy of the record; on OK the record takes the edited copy.
bool RunPageOptionsDialog(GPageOptions& options);
// Printing is always possible: without a printer the job goes to a PDF file.
bool OSCanPrint();
