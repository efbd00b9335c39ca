// The folder the file choosers start in: the open document's folder. A new document has none,
// and the platform's chooser then starts in the folder used last (at first the user's
// documents folder), as the system's choosers follow the folder the user went to.
#pragma once

#include <string>

// The folder of the document's file; empty for a document that has none yet.
std::string GetChooserStartFolder();
