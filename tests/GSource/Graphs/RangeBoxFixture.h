// Range boxes on a cartesian test graph: the data set "Data Set" with columns X and Y, X as the
// graph's base and Y its trace, the graph at (1, 1)-(7, 5) inches with the plot rectangle
// (100, 100)-(700, 500) showing x 0 to 10 and y 0 to 10.
#pragma once

#include <vector>

#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "tests/support/ResultBoxFixture.h"
#include "tests/support/TestGraph.h"

class RangeBoxFixture : public ResultBoxFixture {
protected:
    void SetUp() override
    {
        ResultBoxFixture::SetUp();
        m_pSet = m_Build.Set("Data Set");
        m_pX = m_Build.Column(m_pSet, "X");
        m_pY = m_Build.Column(m_pSet, "Y");
        m_pGraph = AddGraph(GDoubleRect(1.0, 1.0, 7.0, 5.0));
        m_pGraph->SetBaseColumnID(m_pX->GetID(), true);
        m_pGraph->SetTraces({{m_pX->GetID(), m_pY->GetID()}}, true);
        m_pGraph->SetPlotRect(GRect(100, 100, 700, 500));
        m_pGraph->SetLimits(0.0, 0.0, 10.0, 10.0);
    }
    void SetData(const std::vector<Cell>& x, const std::vector<Cell>& y)
    {
        DataWorldBuilder::Fill(m_pX, x);
        DataWorldBuilder::Fill(m_pY, y);
    }
    // A new box of the kind placed on the graph for Y over the range (computed there).
    template <class Box>
    Box* NewBox(int32_t type, double min, double max)
    {
        auto* box = new Box(type, Page());
        m_pGraph->PlaceNewHelper(box, m_pY->GetID());
        box->SetRangeAndTrace(min, max, m_pY->GetID());
        return box;
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    TestGraph* m_pGraph = nullptr;
};
