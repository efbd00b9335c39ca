// The build's compile date and time, written into every document and shown in the about box.
#pragma once

#include <string>

// The compiler's date text (eleven characters, "Mar 20 2002") and time text (eight
// characters, "14:39:47") joined by one blank.
std::string GetBuildDateString();
