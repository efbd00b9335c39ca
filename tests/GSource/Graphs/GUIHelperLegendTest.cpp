// The legend box: its lines and entries from the graph's traces, peak lines of FFT graphs, its
// size and place, drawing with samples, the legend command of the graph, options, copying and
// stream.
#include "GSource/Graphs/GUIHelperLegend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageObjectFactory.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/ResultBoxFixture.h"
#include "tests/support/TestGraph.h"
#include "tests/support/TraceColors.h"

namespace {

using Lines = std::vector<std::string>;

// An FFT graph that keeps the traces it is given.
class ProbeFFTGraph : public GUIGraphFFT {
public:
    // The type code is fixed, so a test passes just the parent.
    explicit ProbeFFTGraph(GStdObject* parent) : GUIGraphFFT(GObjectTypeCode::kPageGraphFFT, parent)
    {}
    std::vector<GTracePair> GetTraces() const override { return m_Traces; }
    // The flag is ignored and the list stored as given, so the legend sees exactly the pairs a
    // test sets, even one that names the same column twice.
    void SetTraces(std::vector<GTracePair> traces, bool) override { m_Traces = std::move(traces); }
    std::vector<GTracePair> m_Traces;
};

// Stands in for the legend options dialog while it is in scope: the constructor installs it and
// keeps the runner it replaces, and the destructor puts that one back. Runners must therefore end
// in the reverse order of their creation.
class LegendDialogRunner : public GCancellingDialogRunner {
public:
    LegendDialogRunner() : m_pPrevious(SetDialogRunner(this)) {}
    ~LegendDialogRunner() override { SetDialogRunner(m_pPrevious); }
    bool RunLegendOptionsDialog(GLegendOptions* options) override
    {
        // The copy is taken before the edit, so m_Shown holds what the user would have seen and
        // not the result.
        m_Shown.push_back(*options);
        // The edit is made even when the dialog is about to be refused, which lets a test prove
        // that a cancelled edit does not reach the caller.
        options->size = 9;
        options->sizeSet = true;
        return m_bAccept;
    }
    bool m_bAccept = true;
    std::vector<GLegendOptions> m_Shown;

private:
    // Kept just to be restored; this class does not delete it.
    GDialogRunner* m_pPrevious;
};

}  // namespace

// Traces "Run 1:Temp" (red, filled squares) and "Run 2:Pressure" (blue) and the model "mx+b"
// on a graph at (1, 1, 7, 5).
class GUIHelperLegendTest : public ResultBoxFixture {
protected:
    void SetUp() override
    {
        ResultBoxFixture::SetUp();
        GDataSet* run1 = m_Build.Set("Run 1");
        GColumn* time1 = m_Build.Column(run1, "Time", {0.0, 1.0});
        m_pTemp = m_Build.Column(run1, "Temp", {20.0, 21.0});
        m_pTemp->SetColor(kRed);
        m_pTemp->SetPointProtectorStyle(2);
        GDataSet* run2 = m_Build.Set("Run 2");
        GColumn* time2 = m_Build.Column(run2, "Time", {0.0, 1.0});
        m_pPressure = m_Build.Column(run2, "Pressure", {1.0, 2.0});
        m_pPressure->SetColor(kBlue);
        m_pModel = m_Build.Set("Models")->NewFunctionModel("Line");
        m_pModel->SetModelString("mx+b");
        m_pGraph = AddGraph(GDoubleRect(1.0, 1.0, 7.0, 5.0));
        m_pGraph->SetBaseColumnID(time1->GetID(), false);
        // Each pair is base column, then trace. Temp and the model share the first time column,
        // while Pressure has its own.
        m_pGraph->SetTraces({{time1->GetID(), m_pTemp->GetID()},
                             {time2->GetID(), m_pPressure->GetID()},
                             {time1->GetID(), m_pModel->GetID()}},
                            false);
    }
    // Follows the order a legend needs: it is attached first, because without a graph ResetBounds
    // yields an empty rectangle and there are no traces to list. Then it gets its place, its
    // content and size, and last its layout.
    GUIHelperLegend* AttachLegend(GUIObject* graph)
    {
        auto* legend = new GUIHelperLegend(GObjectTypeCode::kPageHelperLegend, Page());
        graph->AttachSubordinate(legend);
        legend->ResetBounds();
        legend->RebuildContent(true);
        legend->Layout(nullptr);
        return legend;
    }

    GColumn* m_pTemp = nullptr;
    GColumn* m_pPressure = nullptr;
    GFunctionModel* m_pModel = nullptr;
    TestGraph* m_pGraph = nullptr;
};

TEST_F(GUIHelperLegendTest, ALineForEachTraceTheModelLastSizedFromTheTopRight)
{
    GUIHelperLegend* legend = AttachLegend(m_pGraph);
    EXPECT_EQ(legend->GetTextLines(), (Lines{" Run 1:Temp", " Run 2:Pressure", " mx+b"}));
    // An entry holds the colour, the point style and whether a sample is drawn, in the order of
    // the text lines.
    const std::vector<GLegendEntry> entries = {{kRed, 2, true},
                                               {kBlue, m_pPressure->GetPointProtectorStyle(), true},
                                               {m_pModel->GetColor(), 0, true}};
    EXPECT_EQ(legend->GetEntries(), entries);
    const GDoubleRect b = legend->GetBounds();
    // The top right corner is fixed a quarter inch inside the graph, at (6.75, 1.25). The longest
    // line has 15 characters, so the width is 1.5 + 0.3125 = 1.8125 and the left edge 4.9375.
    // Three lines at 0.16 plus 0.0625 give the height of 0.5425.
    EXPECT_DOUBLE_EQ(b.left, 4.9375);
    EXPECT_DOUBLE_EQ(b.top, 1.25);
    EXPECT_DOUBLE_EQ(b.right, 6.75);
    EXPECT_DOUBLE_EQ(b.bottom, 1.7925);

    // A longer name grows the box to the left and down.
    m_pPressure->SetName("Pressure in the tank", false);
    legend->RebuildContent(false);
    EXPECT_DOUBLE_EQ(legend->GetBounds().right, 6.75);
    // " Run 2:Pressure in the tank": 27 characters.
    EXPECT_DOUBLE_EQ(legend->GetBounds().left, 6.75 - (2.7 + 0.3125));
}

TEST_F(GUIHelperLegendTest, WithoutAGraphItKeepsItsSizeAndShowsNoLines)
{
    auto* legend = new GUIHelperLegend(GObjectTypeCode::kPageHelperLegend, Page());
    Page()->AddChild(legend);
    legend->ResetBounds();
    // There is no graph to take a place from, so the bounds become empty. They are set by hand
    // next to show that rebuilding and layout then leave them alone.
    EXPECT_EQ(legend->GetBounds(), GDoubleRect());
    legend->SetBounds(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    legend->RebuildContent(true);
    legend->Layout(nullptr);
    EXPECT_EQ(legend->GetBounds(), GDoubleRect(1.0, 1.0, 2.0, 2.0));
    EXPECT_TRUE(legend->GetTextLines().empty());
    DrawOn(&m_Canvas, true, [legend] { legend->OSDraw(); });
    EXPECT_TRUE(m_Canvas.CallsNamed("DrawText").empty());
    // The frame's four sides are still drawn, although there is no text.
    EXPECT_EQ(m_Canvas.CallsNamed("LineTo").size(), 4u);
}

TEST_F(GUIHelperLegendTest, DrawsTextsAndSamplesAtTheRightEdge)
{
    GUIHelperLegend* legend = AttachLegend(m_pGraph);
    DrawOn(&m_Canvas, true, [legend] { legend->OSDraw(); });
    const std::vector<RecordedCall> texts = m_Canvas.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, " Run 1:Temp");
    // The rows are 18 pixels apart, starting at 126, 144 and 162.
    EXPECT_EQ(std::vector<int64_t>(texts[0].values.begin(), texts[0].values.begin() + 4),
              (std::vector<int64_t>{495, 126, 675, 144}));
    const unsigned format = Platform::DT_SINGLELINE | Platform::DT_VCENTER;
    // Masking with the centring flag as well shows that it is not set: the texts start at the
    // left, leaving the right edge to the samples.
    EXPECT_EQ(texts[0].values[4] & (format | Platform::DT_CENTER), format);
    EXPECT_EQ(texts[2].values[1], 162);
    // A full third row would reach 180, but the box ends at about 179, so the row is cut at 178.
    EXPECT_EQ(texts[2].values[3], 178);
    const std::vector<Platform::CanvasRect> segments = m_Canvas.Segments();
    // The frame's four lines, then one sample per line.
    ASSERT_EQ(segments.size(), 7u);
    // A sample runs 24 pixels leftwards from the right edge, 9 pixels below the top of its row:
    // 126 + 9 = 135. The third stays at 162 + 9 = 171 even though its row is shortened.
    EXPECT_EQ(segments[4], (Platform::CanvasRect{674, 135, 650, 135}));
    EXPECT_EQ(segments[6], (Platform::CanvasRect{674, 171, 650, 171}));
    EXPECT_TRUE(m_Canvas.CallsNamed("FillSolidRect").size() == 1u);
    // Only the close box.
    EXPECT_EQ(m_Canvas.CallsNamed("Rectangle").size(), 1u);

    m_Canvas.ClearCalls();
    // Point marks are drawn on the samples only while the graph shows them on its traces. The
    // first fill is the box background, the second the mark of Temp.
    m_pGraph->SetShowPointProtectors(true);
    DrawOn(&m_Canvas, true, [legend] { legend->OSDraw(); });
    // The filled square of style 2 at (663, 135), size 11: (658, 130) to (669, 141).
    const std::vector<RecordedCall> fills = m_Canvas.CallsNamed("FillSolidRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].ToString(),
              "FillSolidRect(658,130,669,141," + std::to_string(ColorToCOLORREF(kRed)) + ")");
}

TEST_F(GUIHelperLegendTest, PeakLinesOnAnFFTGraph)
{
    GDataSet* spectrum = m_Build.Set("Spectrum");
    GColumn* frequency = m_Build.Column(spectrum, "Frequency", {0.0, 0.5, 1.0, 1.5});
    // The largest value, 2.0, is in the third row, at frequency 1.0. The peak line gives the span
    // from the row before up to that row, hence 0.50 - 1.00.
    GColumn* magnitude = m_Build.Column(spectrum, "Magnitude", {0.1, 0.5, 2.0, 0.7});
    // Precision 2 together with the decimal flag gives the two decimals in the peak line.
    magnitude->SetPrecision(2);
    magnitude->SetPrecisionDecimal(true);
    GDataSet* lonely = m_Build.Set("Lonely");
    GColumn* alone = m_Build.Column(lonely, "Alone", {1.0, 3.0});
    alone->SetPrecision(2);
    alone->SetPrecisionDecimal(true);
    auto* graph = new ProbeFFTGraph(Page());
    Page()->AddChild(graph);
    graph->SetBounds(GDoubleRect(1.0, 1.0, 7.0, 5.0));
    // The second pair names one column as both base and trace. There is no separate frequency
    // column to read, and its peak line shows zeros.
    graph->SetTraces({{frequency->GetID(), magnitude->GetID()}, {alone->GetID(), alone->GetID()}},
                     false);
    GUIHelperLegend* legend = AttachLegend(graph);
    EXPECT_FALSE(legend->ShowsPeak());
    EXPECT_EQ(legend->GetTextLines().size(), 2u);

    graph->SetShowPeakFrequency(true);
    // Layout alone picks up the changed graph option and renews the lines; no rebuild is needed.
    legend->Layout(nullptr);
    EXPECT_EQ(legend->GetTextLines(), (Lines{" Spectrum:Magnitude", "    Peak Freq: 0.50 - 1.00",
                                             " Lonely:Alone", "    Peak Freq: 0.00 - 0.00"}));
    const std::vector<GLegendEntry> entries = legend->GetEntries();
    EXPECT_TRUE(entries[0].m_bDrawSample);
    EXPECT_FALSE(entries[1].m_bDrawSample);
    // A peak line has its own entry, so entries and lines keep the same index. It takes its
    // trace's colour but draws no sample.
    EXPECT_EQ(entries[1].m_Color, entries[0].m_Color);
}

TEST_F(GUIHelperLegendTest, TheLegendCommandMakesOneLegendAndDeletingItTurnsItOff)
{
    Page()->AddChild(m_pGraph);
    m_pGraph->Message(GGraphMsg::kLegendOn, nullptr);
    // The command returns no box, so the new legend is found through the graph's list of
    // listeners.
    const int32_t id = m_pGraph->GetListenerIDOfType(GObjectTypeCode::kPageHelperLegend);
    auto* legend = dynamic_cast<GUIHelperLegend*>(Page()->FindDescendantByID(id));
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->IsSelected());
    EXPECT_TRUE(m_pGraph->GetShowLegend());
    // The command has already placed the legend at the right edge, but its lines are not filled in
    // yet.
    EXPECT_EQ(legend->GetTextLines().size(), 0u);
    EXPECT_DOUBLE_EQ(legend->GetBounds().right, 6.75);
    // A second command while the legend exists must not add another one.
    m_pGraph->Message(GGraphMsg::kLegendOn, nullptr);
    EXPECT_EQ(Page()->CountChildrenOfType(GObjectTypeCode::kPageHelperLegend), 1);

    // Delivers what making the legend has queued, so that the first message seen after the
    // deletion comes from the deletion.
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    Page()->DeleteChild(id);
    EXPECT_FALSE(m_pGraph->GetShowLegend());
    // The view repaints once the box is gone, as for every other box.
    ASSERT_TRUE(HasAsyncMessages());
    EXPECT_EQ(PeekAsyncMessage(0).m_nTargetID, 1);
    EXPECT_EQ(PeekAsyncMessage(0).m_nMessage, GViewMsg::kRefresh);
}

TEST_F(GUIHelperLegendTest, OptionsAndTheNewestLegendsFont)
{
    GUIHelperLegend* first = AttachLegend(m_pGraph);
    const GLegendOptions defaults = GUIHelperLegend::GetDefaultOptions();
    EXPECT_EQ(defaults.size, 12);
    EXPECT_EQ(defaults.fontName, GDrawing::GetDefaultFontName());
    EXPECT_EQ(first->GetOptions(), defaults);
    GLegendOptions options = defaults;
    options.size = 16;
    // Changing one legend also affects later ones: the next to be attached starts with size 16
    // instead of the default 12.
    first->SetOptions(options);
    GUIHelperLegend* second = AttachLegend(m_pGraph);
    EXPECT_EQ(second->GetFontSize(), 16);

    LegendDialogRunner runner;
    GLegendOptions edited = second->GetOptions();
    EXPECT_TRUE(GUIHelperLegend::RunLegendOptionsDialog(&edited));
    EXPECT_EQ(edited.size, 9);
    runner.m_bAccept = false;
    edited = second->GetOptions();
    EXPECT_FALSE(GUIHelperLegend::RunLegendOptionsDialog(&edited));
    // The runner wrote 9 here too, so the caller's options are changed only when the dialog is
    // accepted.
    EXPECT_EQ(edited.size, 16);
}

TEST_F(GUIHelperLegendTest, FactoryMenuCopyAndStream)
{
    const GPageObjectMakers makers = GetPageObjectMakers(GObjectTypeCode::kPageHelperLegend);
    ASSERT_NE(makers.m_pMakeDefault, nullptr);
    // The maker returns a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<GStdObject> made(makers.m_pMakeDefault());
    EXPECT_NE(dynamic_cast<GUIHelperLegend*>(made.get()), nullptr);
    const std::vector<GPopupMenuItem> menu = GUIHelperLegend::GetContextMenuItems();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].m_Text, "Legend Helper &Options...");
    EXPECT_EQ(menu[0].m_nCommandID, 2199);
    EXPECT_EQ(menu[1].m_nCommandID, 2264);
    EXPECT_TRUE(menu[2].IsSeparator());
    EXPECT_EQ(menu[3].m_Text, "&Delete\tDel");

    GUIHelperLegend* legend = AttachLegend(m_pGraph);
    EXPECT_EQ(legend->OSGetContextMenu(nullptr), 1182);
    std::unique_ptr<GStdObject> clone(legend->Clone());
    auto* copy = dynamic_cast<GUIHelperLegend*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // A clone carries the lines and entries along, in contrast to the stream below.
    EXPECT_EQ(copy->GetEntries(), legend->GetEntries());
    EXPECT_EQ(copy->GetTextLines(), legend->GetTextLines());

    const std::string text =
        WriteDocumentText([legend](std::ostream& out) { legend->WriteToXMBL(out); });
    EXPECT_EQ(text.rfind("<PageHelperLegend>", 0), 0u) << text;
    GUIHelperLegend read;
    // Drops the first line, which holds the opening tag, because reading begins inside the
    // element.
    DocumentTextReader reader(text.substr(text.find('\n') + 1));
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetBounds(), legend->GetBounds());
    EXPECT_EQ(read.GetSubordinateToID(), m_pGraph->GetID());
    // Lines and entries are not restored by reading. They follow from the graph's traces, so a
    // legend that was read has to be rebuilt before it shows any.
    EXPECT_TRUE(read.GetTextLines().empty());
    EXPECT_TRUE(read.GetEntries().empty());
}

TEST_F(GUIHelperLegendTest, ThePagesOptionRoutineEditsEverySelectedLegend)
{
    GUIHelperLegend* first = AttachLegend(m_pGraph);
    GUIHelperLegend* second = AttachLegend(m_pGraph);
    GLegendOptions options = second->GetOptions();
    options.size = 14;
    second->SetOptions(options);
    LegendDialogRunner runner;
    // One dialog serves both legends, and its result is applied to each.
    EXPECT_EQ(Page()->EditLegendOptions({first, second}), 1);
    // The sizes disagree: the dialog was shown the size undecided.
    ASSERT_EQ(runner.m_Shown.size(), 1u);
    EXPECT_FALSE(runner.m_Shown.front().sizeSet);
    EXPECT_TRUE(runner.m_Shown.front().fontNameSet);
    // The runner marks the size as decided, so 9 replaces both former sizes.
    EXPECT_EQ(first->GetFontSize(), 9);
    EXPECT_EQ(second->GetFontSize(), 9);
    EXPECT_EQ(first->GetFontName(), GDrawing::GetDefaultFontName());
}

TEST_F(GUIHelperLegendTest, ARightClickOnTheLegendAnswersItsMenu)
{
    GUIHelperLegend* legend = AttachLegend(m_pGraph);
    GMouseEvent event;
    // The point is (6.0, 1.5) in inches, which lies inside both the graph and the legend, so this
    // also shows that the legend gets the click ahead of the graph under it.
    event.m_nX = 600;
    event.m_nY = 150;
    Page()->Message(GViewMsg::kAlternateButtonDown, &event);
    EXPECT_TRUE(legend->IsSelected());
    // The menu is handed back in the event for the caller to show.
    ASSERT_EQ(event.m_ContextMenu.size(), 4u);
    EXPECT_EQ(event.m_ContextMenu.front().m_nCommandID, 2199);
}
