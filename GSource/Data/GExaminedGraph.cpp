/*
 * Supplies the answer false for graphs that do not override the question.
 */
#include "GSource/Data/GExaminedGraph.h"

bool GExaminedGraph::GetInterpolate() const { return false; }
