// The graph the drawing benchmarks time: data set "Bench" whose columns X and Y hold the points
// given (after the empty cell a new column starts with), and a cartesian graph of Y against X on
// the current page, width by height pixels at 100 pixels an inch. The caller sets its look and
// scales it.
#pragma once

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"

#include <string>
#include <vector>

inline GUIGraphCartesian* AddGraphOfPoints(GApplicationBrain& brain, const std::vector<double>& xs,
                                           const std::vector<double>& ys, int width, int height)
{
    std::string name = "Bench";
    GDataSet* set = brain.GetDataWorld()->AddNewDataSet(name);
    GColumn* x = set->NewColumn("X");
    GColumn* y = set->NewColumn("Y");
    x->AppendValues(xs);
    y->AppendValues(ys);
    GPage* page = brain.GetCurrentPage();
    auto* graph = new GUIGraphCartesian(GObjectTypeCode::kPageGraphCartesian, page);
    page->AddChild(graph);
    if (graph->GetCartesianOSData() == nullptr)
        graph->OSInitialize();
    graph->SetBounds(GDoubleRect(0.0, 0.0, width / 100.0, height / 100.0));
    graph->SetBaseColumnID(x->GetID(), true);
    graph->SetTraces({{x->GetID(), y->GetID()}}, true);
    return graph;
}
