// The result-box base: default text sizes, minimum size, hit codes, frame, close box and
// selection outline, text measuring and the widest value text, messages, copying and stream.
#include "GSource/Graphs/GUIHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GHitCode.h"
#include "Platform/Canvas.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ResultBoxFixture.h"

namespace {

// The smallest concrete box: it counts its rebuilds and grows to a set size when it rebuilds.
class ProbeBox : public GUIHelper {
public:
    // The form without a parent serves as the target for copying and reading, where the box need
    // not stand on a page.
    ProbeBox() { Initialize(); }
    explicit ProbeBox(GStdObject* parent)
        : GUIHelper(GObjectTypeCode::kPageHelperDataStatistics, parent)
    {
        Initialize();
    }
    // Keeps the top left corner and applies m_GrowTo as the new size. Unless a test sets a
    // positive width, the bounds are left alone and the call is merely counted.
    void RebuildContent(bool update) override
    {
        ++m_nRebuilds;
        m_bLastUpdate = update;
        if (m_GrowTo.x > 0.0)
            SetBounds(GDoubleRect(m_Bounds.left, m_Bounds.top, m_Bounds.left + m_GrowTo.x,
                                  m_Bounds.top + m_GrowTo.y));
    }
    // Keeps the address without reading through it, so a test can check that the very pointer sent
    // with a message arrived here.
    void Layout(void* data) override { m_pLaidOutWith = data; }
    // The frame is drawn before the close box, so that the box lies on top of the background fill.
    // The call test relies on this order.
    void OSDraw() override
    {
        OSDrawBox();
        OSDrawCloseBox();
    }

    int m_nRebuilds = 0;
    bool m_bLastUpdate = false;
    void* m_pLaidOutWith = nullptr;
    GDoublePoint m_GrowTo;
};

}  // namespace

class GUIHelperTest : public ResultBoxFixture {
protected:
    // The box is handed to the page, so tests use the returned pointer without deleting it.
    ProbeBox* AddBox(const GDoubleRect& bounds)
    {
        auto* box = new ProbeBox(Page());
        box->SetBounds(bounds);
        Page()->AddChild(box);
        return box;
    }
};

TEST_F(GUIHelperTest, DefaultTextSizes)
{
    // Sizes up to 12 are kept. The larger ones fit nine tenths, cut down to a whole number: 13
    // gives 11.7 and so 11, 24 gives 21.6 and so 21. A setting of 13 thus ends up smaller than 12.
    const int cases[][2] = {{8, 8}, {12, 12}, {13, 11}, {14, 12}, {20, 18}, {24, 21}};
    for (const auto& c : cases)
        EXPECT_EQ(GUIHelper::GetDefaultTextSize(c[0]), c[1]) << c[0];
}

TEST_F(GUIHelperTest, MinimumSizeIsTheCurrentSizeAndBoxesNeverResize)
{
    // An empty box can't serve as its own minimum, so fixed lower limits of 0.5 by 0.2 apply.
    ProbeBox* box = AddBox(GDoubleRect());
    EXPECT_FALSE(box->CanResize());
    GDoublePoint minimum = box->GetMinimumSize();
    EXPECT_DOUBLE_EQ(minimum.x, 0.5);
    EXPECT_DOUBLE_EQ(minimum.y, 0.2);
    // Left and right, and top and bottom, are given the wrong way round. The bounds are put in
    // order when set, so the size is a positive 1.5 by 1.0.
    box->SetBounds(GDoubleRect(3.0, 2.0, 1.5, 1.0));
    minimum = box->GetMinimumSize();
    EXPECT_DOUBLE_EQ(minimum.x, 1.5);
    EXPECT_DOUBLE_EQ(minimum.y, 1.0);
    EXPECT_EQ(box->GetBounds(), GDoubleRect(1.5, 1.0, 3.0, 2.0));
}

// In pixels the box spans 200 to 300 and 100 to 150, and its close box 292 to 300 and 100 to 108
// at the top right. All these edges count as inside: 292, 108 still closes, while one pixel
// further left or down is frame, and 301 or 151 is outside.
TEST_F(GUIHelperTest, HitCodes)
{
    ProbeBox* box = AddBox(GDoubleRect(2.0, 1.0, 3.0, 1.5));
    box->SetSelected(true);
    const struct {
        int32_t x, y, code;
    } cases[] = {
        {292, 108, GHitCode::kCloseBox}, {300, 100, GHitCode::kCloseBox},
        {296, 104, GHitCode::kCloseBox}, {291, 101, GHitCode::kFrame},
        {250, 125, GHitCode::kFrame},    {200, 150, GHitCode::kFrame},
        {292, 109, GHitCode::kFrame},    {199, 125, GHitCode::kOutside},
        {250, 151, GHitCode::kOutside},  {301, 100, GHitCode::kOutside},
    };
    for (const auto& c : cases) {
        GMouseEvent event;
        event.m_nX = c.x;
        event.m_nY = c.y;
        EXPECT_EQ(box->HitTest(&event), c.code) << c.x << ", " << c.y;
    }
    EXPECT_EQ(box->HitTest(nullptr), GHitCode::kOutside);
}

TEST_F(GUIHelperTest, FrameAndCloseBoxCalls)
{
    ProbeBox* box = AddBox(GDoubleRect(2.0, 1.0, 3.0, 1.5));
    DrawOn(&m_Canvas, true, [box] { box->OSDraw(); });
    // The outline runs to 299 and 149, one pixel short of the filled area's right and bottom
    // edges, so it stays within the fill.
    const std::vector<std::string> expected = {
        "FillSolidRect(200,100,300,150,16777215)",
        "SelectPen(0,1,8421504)",
        "MoveTo(200,100)",
        "LineTo(299,100)",
        "LineTo(299,149)",
        "LineTo(200,149)",
        "LineTo(200,100)",
    };
    std::vector<std::string> calls = m_Canvas.CallTexts();
    // This has to stop the test when there are too few calls, since the next line would otherwise
    // build a range past the end. Only the start is compared, because the close box calls follow.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
    const std::vector<RecordedCall> rectangles = m_Canvas.CallsNamed("Rectangle");
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].ToString(), "Rectangle(292,100,300,108)");
    // The drawing must leave the canvas as it found it, with the gray pen put back and each saved
    // state restored.
    EXPECT_EQ(m_Canvas.GetPen().color, 0u);
    EXPECT_EQ(m_Canvas.SavedStateCount(), 0);

    m_Canvas.ClearCalls();
    // Transparency takes away the fill alone; the four sides of the frame are still drawn.
    box->SetBackgroundTransparent(true);
    DrawOn(&m_Canvas, true, [box] { box->OSDrawBox(); });
    EXPECT_TRUE(m_Canvas.CallsNamed("FillSolidRect").empty());
    EXPECT_EQ(m_Canvas.CallsNamed("LineTo").size(), 4u);
}

TEST_F(GUIHelperTest, CloseBoxIsLightGrayWithABlackEdge)
{
    ProbeBox* box = AddBox(GDoubleRect(2.0, 1.0, 3.0, 1.5));
    DrawOn(&m_Canvas, true, [box] { box->OSDrawCloseBox(); });
    bool sawBrush = false;
    bool sawPen = false;
    // Each choice of brush or pen overwrites its flag, and the loop ends at the first rectangle,
    // so the flags tell what was selected when the close box was drawn and ignore what is restored
    // later.
    for (const RecordedCall& call : m_Canvas.Calls()) {
        if (call.name == "SelectBrush")
            sawBrush = call.values.back() == 0xDADADA;
        if (call.name == "SelectPen")
            sawPen = call.values.back() == 0;
        if (call.name == "Rectangle")
            break;
    }
    EXPECT_TRUE(sawBrush) << ::testing::PrintToString(m_Canvas.CallTexts());
    EXPECT_TRUE(sawPen);
}

TEST_F(GUIHelperTest, SelectionOutlineIsInvertedAndDrawingItTwiceRemovesIt)
{
    ProbeBox* box = AddBox(GDoubleRect(2.0, 1.0, 3.0, 1.5));
    DrawOn(&m_Canvas, true, [box] { box->OSDrawSelectionHandles(); });
    // The outline lies one pixel outside the box at the left and top, at 199 and 99, and on 300
    // and 150 at the other sides.
    EXPECT_EQ(
        m_Canvas.Segments(),
        (std::vector<Platform::CanvasRect>{
            {199, 99, 300, 99}, {300, 99, 300, 150}, {300, 150, 199, 150}, {199, 150, 199, 99}}));
    m_Canvas.ClearCalls();
    DrawOn(&m_Canvas, false, [box] { box->OSDrawSelectionHandles(); });
    EXPECT_TRUE(m_Canvas.Calls().empty());

    EnsureGuiApplication();
    // The recording canvas has no pixels, so a real image is needed to show the inversion. White
    // surrounds the outline, and the coloured patch lies within it.
    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(400, 200);
    image->FillSolidRect({0, 0, 400, 200}, 0xFFFFFF);
    image->FillSolidRect({220, 110, 260, 140}, 0x3366CC);
    const std::vector<std::uint8_t> before = image->GetPixelRows24();
    DrawOn(image.get(), true, [box] { box->OSDrawSelectionHandles(); });
    EXPECT_NE(image->GetPixelRows24(), before);
    EXPECT_EQ(PaintedBox(*image).left, 199);
    // Inverting the same pixels again gives back the first image exactly. This holds only if both
    // drawings cover the same pixels.
    DrawOn(image.get(), true, [box] { box->OSDrawSelectionHandles(); });
    EXPECT_EQ(image->GetPixelRows24(), before);
}

TEST_F(GUIHelperTest, TextIsMeasuredOnTheScreenCanvasInTheBoxFont)
{
    ProbeBox* box = AddBox(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    // Ten characters come to 1.0 by 0.16, the measure from which the expected box widths in the
    // fixture's tests are built.
    const GDoublePoint size = box->MeasureText("0123456789");
    EXPECT_DOUBLE_EQ(size.x, 1.0);
    EXPECT_DOUBLE_EQ(size.y, 0.16);
    // Without a window there is no screen canvas to measure on, and the result is a zero size
    // rather than a failure.
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
    const GDoublePoint none = box->MeasureText("0123456789");
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
}

TEST_F(GUIHelperTest, WidestValueText)
{
    ProbeBox* box = AddBox(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    GDataSet* set = m_Build.Set("Run");
    GColumn* texts = m_Build.Column(set, "Names", {"a", "b", Cell::Empty()});
    // A column of texts, or no column, has no values to compare, so a fixed sample takes their
    // place.
    EXPECT_EQ(box->GetWidestValueText(texts), "333.3333");
    EXPECT_EQ(box->GetWidestValueText(nullptr), "333.3333");
    GColumn* values = m_Build.Column(set, "Values", {1.5, -123.25, Cell::Empty()});
    values->SetPrecision(2);
    values->SetPrecisionDecimal(true);
    // Widest means the text as shown and not the largest number: -123.25 is longer than 1.50. The
    // empty cell plays no part.
    EXPECT_EQ(box->GetWidestValueText(values), "-123.25");
    values->SetPrecision(3);
    values->SetPrecisionDecimal(false);
    // Both values give four characters, so neither is wider, and the first one found is kept.
    GColumn* tie = m_Build.Column(set, "Tie", {1.5, 2.5});
    tie->SetPrecision(2);
    tie->SetPrecisionDecimal(true);
    EXPECT_EQ(box->GetWidestValueText(tie), "1.50");
}

TEST_F(GUIHelperTest, NoticesRebuildTheBoxAndDeletionRepaintsTheView)
{
    ProbeBox* box = AddBox(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    const int32_t rebuilding[] = {
        GCoreMsg::kObjectRestoredFromUndo,
        GDataMsg::kColumnAttributesChanged,
        GDataMsg::kObjectNameChanged,
        GDataMsg::kDataObjectChangedData,
        GQZMsg::kApplicationPreferencesChanged,
        GGraphMsg::kGraphRangeChange,
        GGraphMsg::kGraphChange,
        GGraphMsg::kComputeNewHelperBounds,
        GTempMsg::kObjectChanged,
        GTempMsg::kObjectOptionsChanged,
    };
    for (int32_t message : rebuilding) {
        // The count is compared with the one just before, so each message must cause exactly one
        // rebuild by itself. All of them ask for an update as well.
        const int before = box->m_nRebuilds;
        EXPECT_EQ(box->Message(message, nullptr), 0) << message;
        EXPECT_EQ(box->m_nRebuilds, before + 1) << message;
        EXPECT_TRUE(box->m_bLastUpdate);
    }
    double x = 2.5;
    // This message is passed on to Layout together with its data, which the rebuilding messages
    // above do not need.
    EXPECT_EQ(box->Message(GGraphMsg::kRebuildHelperContent, &x), 0);
    EXPECT_EQ(box->m_pLaidOutWith, &x);

    // Earlier refresh notices are taken away first. The deletion then posts its refresh to the
    // queue instead of sending it at once, so the brain has none until the queue is delivered
    // below.
    TakeBrainMessages({GViewMsg::kRefresh});
    EXPECT_EQ(box->Message(GTempMsg::kAboutToBeDeleted, nullptr), 0);
    EXPECT_TRUE(TakeBrainMessages({GViewMsg::kRefresh}).empty());
    const GAsyncMessage posted = PeekAsyncMessage(0);
    EXPECT_EQ(posted.m_nTargetID, 1);
    EXPECT_EQ(posted.m_nMessage, GViewMsg::kRefresh);
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    EXPECT_EQ(TakeBrainMessages({GViewMsg::kRefresh}), std::vector<int32_t>{GViewMsg::kRefresh});
}

TEST_F(GUIHelperTest, OptionsChangeKeepsTheBoxCentred)
{
    ProbeBox* box = AddBox(GDoubleRect(1.0, 1.0, 2.0, 1.5));
    // The rebuild alone would widen the box to the right, from 1.0 to 3.0. OptionsChanged then
    // moves it so that the old centre at 1.5 is kept, giving 0.5 to 2.5.
    box->m_GrowTo = GDoublePoint(2.0, 0.5);
    box->OptionsChanged();
    EXPECT_EQ(box->GetBounds(), GDoubleRect(0.5, 1.0, 2.5, 1.5));
    EXPECT_TRUE(box->m_bLastUpdate);
    // Setting checked bounds rebuilds too, but with update false, unlike a change of options.
    box->m_nRebuilds = 0;
    box->SetBoundsChecked(GDoubleRect(4.0, 4.0, 5.0, 5.0));
    EXPECT_EQ(box->m_nRebuilds, 1);
    EXPECT_FALSE(box->m_bLastUpdate);
}

TEST_F(GUIHelperTest, CopyAndStreamKeepTheFontNotTheLines)
{
    ProbeBox* box = AddBox(GDoubleRect(1.0, 1.0, 2.0, 1.5));
    GFontSpec font = box->GetFont();
    font.SetSize(18);
    font.SetColor(GRGBColor{0xFFFF, 0, 0});
    box->SetFont(font);
    box->SetTextLines({"one", "two"});
    // The text colour is held in the font, so setting either one is seen through the other.
    EXPECT_EQ(box->GetTextColor(), (GRGBColor{0xFFFF, 0, 0}));
    box->SetTextColor(GRGBColor{0, 0, 0xFFFF});
    EXPECT_EQ(box->GetFont().GetColor(), (GRGBColor{0, 0, 0xFFFF}));

    ProbeBox copy;
    box->CopyInto(&copy);
    EXPECT_EQ(copy.GetTextLines(), box->GetTextLines());
    EXPECT_EQ(copy.GetFontSize(), 18);
    EXPECT_EQ(copy.GetBounds(), box->GetBounds());

    const std::string text = WriteDocumentText([box](std::ostream& out) { box->WriteToXMBL(out); });
    EXPECT_NE(text.find("<Font>"), std::string::npos) << text;
    ProbeBox read;
    // A closing tag is added because the text written by this base holds only the contents of an
    // element.
    DocumentTextReader reader(text + "</x>");
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetFontSize(), 18);
    EXPECT_EQ(read.GetTextColor(), (GRGBColor{0, 0, 0xFFFF}));
    EXPECT_EQ(read.GetBounds(), box->GetBounds());
    EXPECT_TRUE(read.GetTextLines().empty());
    EXPECT_EQ(read.GetBroadcastingCounter(), 1);
}

TEST_F(GUIHelperTest, OwnerIsLookedUpByTheSubordinateID)
{
    ProbeBox* box = AddBox(GDoubleRect(1.0, 1.0, 2.0, 1.5));
    // A new box has the subordinate ID 0, which yields no owner and an empty reference instead of
    // an error.
    EXPECT_EQ(box->GetOwner(), nullptr);
    EXPECT_EQ(box->GetOwnerRef(), (GObjectRef{0, 0}));
    ProbeBox* owner = AddBox(GDoubleRect(0.0, 0.0, 5.0, 5.0));
    box->SetSubordinateToID(owner->GetID());
    EXPECT_EQ(box->GetOwner(), owner);
    EXPECT_EQ(box->GetOwnerRef(), owner->GetTypeAndID());
    EXPECT_TRUE(box->OSInitialize());
    EXPECT_TRUE(box->IsOSInitialized());
    box->OSDestroy();
    EXPECT_FALSE(box->IsOSInitialized());
}
