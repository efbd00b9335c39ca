// An include whose header is named through a macro.
#define TABULIX_PROBE_PAGE "GSource/Document/GProbePage.h"
#include TABULIX_PROBE_PAGE
