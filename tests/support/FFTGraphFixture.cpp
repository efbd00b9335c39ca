/*
 * Makes FFT graphs through the page, feeds them sampled signals of known frequency, and inspects
 * the result through the graph's source and the data world. A run is a data set with a time column
 * and a signal column computed from the same n and dt, so the rows match. Creating and deleting go
 * through messages, as the program's own commands do.
 */
#include "tests/support/FFTGraphFixture.h"

#include <cmath>
#include <numbers>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"

GUIGraphFFT* FFTGraphFixture::NewFFTGraph()
{
    GPage* page = Brain()->GetCurrentPage();
    const int32_t id = page->Message(GGraphMsg::kNewGraphFFT, nullptr);
    // The page answers with the new graph's identifier. The result is null if no such object is
    // found or it is not an FFT graph.
    return dynamic_cast<GUIGraphFFT*>(page->FindDescendantByID(id));
}

std::vector<Cell> FFTGraphFixture::Times(int n, double dt)
{
    std::vector<Cell> cells;
    for (int i = 0; i < n; ++i)
        cells.emplace_back(i * dt);
    return cells;
}

std::vector<Cell> FFTGraphFixture::Signal(int n, double dt, double frequency)
{
    std::vector<Cell> cells;
    // Angular frequency, in radians per unit of time. At frequency 1 and dt 0.25, sample 1 is
    // sin(pi/2) + 0.1 sin(3 pi/2) = 0.9, and sample 3 is -0.9.
    const double w = 2.0 * std::numbers::pi * frequency;
    for (int i = 0; i < n; ++i)
        cells.emplace_back(std::sin(w * i * dt) + 0.1 * std::sin(3.0 * w * i * dt));
    return cells;
}

GColumn* FFTGraphFixture::AddRun(const std::string& set, const std::string& signal, int n,
                                 double dt, double frequency)
{
    GDataSet* run = m_Build.Set(set);
    m_Build.Column(run, "Time", Times(n, dt), "s");
    return m_Build.Column(run, signal, Signal(n, dt, frequency));
}

std::string FFTGraphFixture::ExpressionOf(const GUIGraphFFT* graph) const
{
    auto* source = dynamic_cast<GCalcColumnSource*>(GetSourceObjectPtr(graph->GetSourceID()));
    return source != nullptr ? source->GetExpression() : "<no source>";
}

int FFTGraphFixture::CountFFTSets() const
{
    int count = 0;
    for (GStdObject* child : World()->GetChildren()) {
        const auto* set = dynamic_cast<GDataSet*>(child);
        // The conditional applies to the whole && test, so children that are not data sets add 0.
        count += set != nullptr && set->IsFFT() ? 1 : 0;
    }
    return count;
}

void FFTGraphFixture::DeleteFromPage(GUIObject* object)
{
    GPage* page = Brain()->GetCurrentPage();
    // The delete command names no object and works on the selection, so everything else is
    // deselected first.
    page->SelectAllObjects(false);
    object->SetSelected(true);
    SendMessageToBrain(GCoreMsg::kEditDelete, nullptr);
}
