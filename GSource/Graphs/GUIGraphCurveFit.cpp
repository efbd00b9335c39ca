// The Curve Fit command of a graph: the trace to fit, the curve-fit dialog, the new box on the
// graph, the model as a new trace and, when asked, a column of the fitted values.
#include "GSource/Graphs/GUIGraph.h"

int32_t GUIGraph::StartCurveFit()
{
    if (CountColumnTraces() == 0)
        return 0;
    return 1;
}
