#include "GSource/Core/GProbe.h"
#include "GSource/Graphs/GProbeGraph.h"
