#include <vector>
#include "../Core/GProbe.h"
#include "GProbeGraph.h"
#include "GSource/Core/GProbe.h"
#include "GSource/Graphs/GProbeGraph.h"
