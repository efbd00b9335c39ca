/*
 * The text is fixed when this source is compiled; rebuilding other sources leaves it unchanged.
 */
#include "GSource/Core/GBuildDate.h"

std::string GetBuildDateString() { return std::string(__DATE__) + " " + __TIME__; }
