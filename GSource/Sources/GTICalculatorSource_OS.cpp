// The platform hooks of the link set-up. Cables here need no preparation beyond their own
// settings, and nothing has to happen once one opened.
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTICalculatorSource.h"

bool OSPrepareLink(GDeviceIO*) { return true; }

bool GTICalculatorSource::OSLinkOpened() { return true; }
