// The page-object base's window half: handle size, the inverted selection frame and handles,
// the raised and sunken frames, invalidation and the canvas font of page text.
#include "GSource/PageObjects/GUIObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingState.h"
#include "Platform/Canvas.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/PrintingImageCanvas.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingOSWindow.h"

using Platform::CanvasRect;

namespace {

// The text must match RecordedCall::ToString character for character, with no spaces after the
// commas, because the tests compare whole strings.
std::string RectangleCall(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return "Rectangle(" + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(right) + "," + std::to_string(bottom) + ")";
}

}  // namespace

// Sends the drawing of page objects to a recording canvas and compares the calls, or uses a real
// memory canvas where pixels matter. At 100 pixels per inch, page coordinates can be read as
// pixels by moving the decimal point two places.
class GUIObjectWindowTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so the scale set after it is the one in force when the test body
        // starts.
        PageObjectFixture::SetUp();
        GDrawing::SetScreenScale(100.0);
    }
    void TearDown() override
    {
        // The page and the main window hold plain pointers to a canvas and a window that belong to
        // the test, so both are cleared before the base takes its objects down.
        Page()->SetCDC(nullptr);
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        PageObjectFixture::TearDown();
    }
    // The Rectangle calls drawn while the object draws its handles.
    std::vector<std::string> HandleRectangles(GUIObject* object)
    {
        // Calls left from an earlier drawing are dropped, so the result covers this one alone. The
        // page keeps pointing at m_Canvas afterwards, and tests that want no canvas have to clear
        // it themselves.
        m_Canvas.ClearCalls();
        Page()->SetCDC(&m_Canvas);
        object->DrawSelectionHandles();
        std::vector<std::string> rectangles;
        for (const RecordedCall& call : m_Canvas.CallsNamed("Rectangle"))
            rectangles.push_back(call.ToString());
        return rectangles;
    }

    RecordingCanvas m_Canvas;
};

TEST_F(GUIObjectWindowTest, HandlesAreAtLeastSixPixels)
{
    GDrawing::SetScreenScale(50.0);
    // The size grows with the scale but does not fall below 6. At 100 pixels per inch it is 7, and
    // half of that in whole numbers is 3, the reach of a handle to each side of its centre.
    EXPECT_EQ(GUIObject::GetHandleSize(), 6);
    GDrawing::SetScreenScale(100.0);
    EXPECT_EQ(GUIObject::GetHandleSize(), 7);
}

TEST_F(GUIObjectWindowTest, SelectionFrameAndEightHandlesInOrder)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 3, 2));
    object->SetSelected(true);
    // The object covers 100 to 300 across and 100 to 200 down; the frame's rectangle ends one
    // pixel further, at 301 and 201.
    std::vector<std::string> expected = {RectangleCall(100, 100, 301, 201)};
    // The handle centres lie 4 pixels inside the frame's rectangle: 100 + 4 = 104, 301 - 4 = 297
    // and 201 - 4 = 197. The middles are (100 + 300) / 2 = 200 and (100 + 200) / 2 = 150. Corners
    // come before sides, and the comparison includes this order.
    const int32_t points[][2] = {{104, 104}, {297, 197}, {297, 104}, {104, 197},
                                 {200, 104}, {297, 150}, {200, 197}, {104, 150}};
    for (const auto& p : points)
        expected.push_back(RectangleCall(p[0] - 3, p[1] - 3, p[0] + 3, p[1] + 3));
    EXPECT_EQ(HandleRectangles(object), expected);

    // The frame inverts with a one-pixel black pen and no fill; the handles are filled black.
    const std::vector<std::string> calls = m_Canvas.CallTexts();
    EXPECT_EQ(calls[0], "SelectPen(0,1,0)");
    EXPECT_EQ(calls[1], "SetROP2(6)");
    // Everything the drawing selected is back as it was.
    EXPECT_EQ(m_Canvas.GetROP2(), Platform::R2_COPYPEN);
    EXPECT_EQ(m_Canvas.GetPen(), Platform::CanvasPen{});
    EXPECT_EQ(m_Canvas.GetBrush(), Platform::CanvasBrush{});

    // DrawWithHandles draws the object, then its handles while it is selected.
    object->DrawWithHandles();
    // One draw in total also shows that drawing the handles earlier did not draw the object
    // itself.
    EXPECT_EQ(object->m_nDraws, 1);
}

TEST_F(GUIObjectWindowTest, NoHandlesWhenLockedPrintingGroupedOrWithoutCanvas)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 3, 2));
    object->SetLocked(true);
    // The object was never selected, yet the frame appears: DrawSelectionHandles does not ask
    // about the selection. The lock takes away the eight handles and leaves the frame.
    EXPECT_EQ(HandleRectangles(object),
              std::vector<std::string>{RectangleCall(100, 100, 301, 201)});
    object->SetLocked(false);

    Page()->SetDrawingForScreen(false);
    EXPECT_TRUE(HandleRectangles(object).empty());
    Page()->SetDrawingForScreen(true);

    PageObjectProbe* group = Add(GDoubleRect(0, 0, 5, 5), GObjectTypeCode::kPageGroup);
    // The member's parent is a probe carrying the group's type code, and for such a parent a
    // member draws neither frame nor handles.
    auto* member = new PageObjectProbe(GObjectTypeCode::kPageRectangle, group);
    group->AddChild(member);
    EXPECT_TRUE(HandleRectangles(member).empty());

    Page()->SetCDC(nullptr);
    // Earlier calls are removed first, so an empty list proves that drawing without a canvas
    // returns before it reaches any other canvas.
    m_Canvas.ClearCalls();
    object->DrawSelectionHandles();
    object->OSDrawFrame(GDoubleRect(1, 1, 2, 2), GRGBColor{});
    EXPECT_TRUE(m_Canvas.Calls().empty());
}

TEST_F(GUIObjectWindowTest, HandlesDrawnTwiceLeaveEveryPixel)
{
    EnsureGuiApplication();
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(400, 300);
    ASSERT_NE(canvas, nullptr);
    canvas->FillSolidRect(CanvasRect{50, 50, 250, 250}, Platform::MakeCOLORREF(40, 120, 200));
    // The pixels are kept so that the second drawing can be compared with the untouched picture.
    // Inverting twice gives back the old colour, which lets handles be removed without repainting
    // what is under them.
    const std::vector<std::uint8_t> before = canvas->GetPixelRows24();
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 3, 2));
    object->SetSelected(true);
    Page()->SetCDC(canvas.get());
    object->DrawSelectionHandles();
    EXPECT_NE(canvas->GetPixelRows24(), before);
    // An inverted frame pixel and the inside of a handle.
    EXPECT_EQ(canvas->GetPixel(150, 100), Platform::MakeCOLORREF(215, 135, 55));
    EXPECT_EQ(canvas->GetPixel(103, 103), Platform::MakeCOLORREF(215, 135, 55));
    object->DrawSelectionHandles();
    EXPECT_EQ(canvas->GetPixelRows24(), before);
}

TEST_F(GUIObjectWindowTest, RaisedAndSunkenFrames)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 3, 2));
    Page()->SetCDC(&m_Canvas);
    const GRGBColor yellow{0xFFFF, 0xFFFF, 0};
    // The corners are passed in the wrong order, and the fill below still starts at the top left.
    // Its colour 65535 is yellow with red in the lowest byte: 255 + 255 * 256.
    object->OSDrawFrame(GDoubleRect(3, 2, 1, 1), yellow);
    EXPECT_EQ(m_Canvas.CallsNamed("FillSolidRect")[0].ToString(),
              "FillSolidRect(100,100,301,201,65535)");
    // The first four segments form the outer line, starting at the top right and running down the
    // right side, along the bottom, up the left side and back along the top. The last four repeat
    // this path one pixel further in.
    EXPECT_EQ(m_Canvas.Segments(), (std::vector<CanvasRect>{{301, 100, 301, 201},
                                                            {301, 201, 100, 201},
                                                            {100, 201, 100, 100},
                                                            {100, 100, 301, 100},
                                                            {300, 101, 300, 200},
                                                            {300, 200, 101, 200},
                                                            {101, 200, 101, 101},
                                                            {101, 101, 300, 101}}));

    m_Canvas.ClearCalls();
    object->OSDrawFrame2(GDoubleRect(1, 1, 3, 2), yellow);
    EXPECT_EQ(m_Canvas.CallsNamed("FillSolidRect")[0].ToString(),
              "FillSolidRect(100,100,300,200,65535)");
    // Unlike the raised frame, this one ends at 300 and 200 without the extra pixel, so the two
    // kinds cover slightly different areas for the same bounds.
    EXPECT_EQ(m_Canvas.Segments(), (std::vector<CanvasRect>{{300, 101, 300, 200},
                                                            {300, 200, 100, 200},
                                                            {100, 200, 100, 100},
                                                            {100, 100, 300, 100},
                                                            {299, 102, 299, 199},
                                                            {299, 199, 101, 199},
                                                            {101, 199, 101, 101},
                                                            {101, 101, 300, 101}}));
    // The pens in order: white, dark gray, gray, black.
    const std::vector<RecordedCall> pens = m_Canvas.CallsNamed("SelectPen");
    // The test has to stop here if there are fewer calls, because reading pens[6] would run past
    // the end of the vector.
    ASSERT_GE(pens.size(), 8u);
    EXPECT_EQ(pens[0].values[2], ColorToCOLORREF(GDrawing::GetNamedColor(41)));
    EXPECT_EQ(pens[6].values[2], ColorToCOLORREF(GDrawing::GetNamedColor(46)));
}

TEST_F(GUIObjectWindowTest, InvalidationCoversResultBoxesAndHandles)
{
    GDrawing::SetScreenScale(50.0);
    RecordingOSWindow window;
    // A window origin with two different values shows that the offset is added to each direction
    // separately.
    window.m_Origin = {5, 7};
    Brain()->GetMainWindow()->SetOSWindow(&window);
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian);
    auto* box = new PageObjectProbe(GObjectTypeCode::kPageHelperLegend, Page());
    box->SetBounds(GDoubleRect(2, 2, 3, 3));
    graph->AttachSubordinate(box);
    // Adding and attaching may already have invalidated something, so the list is emptied to leave
    // the one call under test.
    window.m_Invalidated.clear();
    graph->Invalidate();
    ASSERT_EQ(window.m_Invalidated.size(), 1u);
    // The graph covers 50 to 100 and its box 100 to 150, together 50 to 150 in both directions. A
    // margin of 4 pixels leaves room for the handles, and the origin (5, 7) is added: 50 - 4 + 5 =
    // 51, 50 - 4 + 7 = 53, 150 + 4 + 5 = 159 and 150 + 4 + 7 = 161.
    EXPECT_EQ(window.m_Invalidated[0].rect, (CanvasRect{51, 53, 159, 161}));
    EXPECT_TRUE(window.m_Invalidated[0].erase);
}

TEST_F(GUIObjectWindowTest, SelectingAgainDoesNotRepaintAgain)
{
    RecordingOSWindow window;
    Brain()->GetMainWindow()->SetOSWindow(&window);
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 2, 2));
    object->SetSelected(true);
    object->SetSelected(true);
    // The second call changes nothing, so it asks for no repaint. Deselecting does change the
    // state and has to repaint to remove the handles.
    EXPECT_EQ(window.m_Invalidated.size(), 1u);
    object->SetSelected(false);
    EXPECT_EQ(window.m_Invalidated.size(), 2u);
}

TEST_F(GUIObjectWindowTest, DefaultFontFollowsTheLargeTextPreference)
{
    DrawingState().screenResolution = 96.0;
    // Without a font description the default font is used. A height of 16 pixels at 96 pixels per
    // inch corresponds to 12 points.
    Platform::CanvasFont font = GUIObject::OSCreateFont(&m_Canvas, nullptr, 100, false);
    EXPECT_EQ(font.height, 16);
    EXPECT_EQ(font.face, GDrawing::GetDefaultFont(false).GetName());
    Brain()->SetLargeText(true);
    font = GUIObject::OSCreateFont(&m_Canvas, nullptr, 100, false);
    // 20 * 96 / 72 is 26.67, cut to 26. The screen scale of 100 would give 27, so the resolution
    // is what counts when the last argument is false.
    EXPECT_EQ(font.height, 26);  // 20 points at 96 ppi, truncated
    // Through the mapping: the screen scale, zoom included.
    GFontSpec spec;
    spec.SetSize(36);
    // 36 points are half an inch, which is 50 pixels at the screen scale of 100; the resolution of
    // 96 would give 48.
    EXPECT_EQ(GUIObject::OSCreateFont(&m_Canvas, &spec, 100, true).height, 50);
}

TEST_F(GUIObjectWindowTest, FramesAndHandlesOnAnImage)
{
    EnsureGuiApplication();
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(400, 300);
    ASSERT_NE(canvas, nullptr);
    Page()->SetCDC(canvas.get());
    PageObjectProbe* raised = Add(GDoubleRect(0.2, 0.2, 1.8, 1.4));
    PageObjectProbe* sunken = Add(GDoubleRect(2.2, 0.2, 3.8, 1.4));
    PageObjectProbe* locked = Add(GDoubleRect(0.5, 1.8, 3.5, 2.8));
    raised->OSDrawFrame(raised->GetBounds(), GRGBColor{0xFFFF, 0xFFFF, 0xCCCC});
    sunken->OSDrawFrame2(sunken->GetBounds(), GRGBColor{0xCCCC, 0xFFFF, 0xFFFF});
    locked->OSDrawFrame(locked->GetBounds(), GRGBColor{0xCCCC, 0xCCCC, 0xCCCC});
    locked->SetLocked(true);
    for (PageObjectProbe* object : {raised, sunken, locked}) {
        // The third object is locked, so the picture shows its frame without handles beside two
        // objects that have both.
        object->SetSelected(true);
        object->DrawSelectionHandles();
    }
    // The picture goes to the test's temporary directory, where the frames can be looked at by
    // eye; failing to write it fails the test.
    const std::string path = ::testing::TempDir() + "page_object_frames.png";
    EXPECT_TRUE(Platform::SaveCanvasAsPNG(*canvas, path)) << path;

    // Away from the handles and the inverted outline: the raised frame is black outside at the
    // right and white inside at the top; the sunken one gray inside at the right and black
    // inside at the top.
    const Platform::COLORREF black = 0, white = 0xFFFFFF;
    // The raised frame spans 20 to 180 across, so its outer right line is at 181, just beyond the
    // inverted outline, and its inner top line at 21. The sunken one ends at 380, which puts its
    // inner right line at 379.
    EXPECT_EQ(canvas->GetPixel(181, 60), black);
    EXPECT_EQ(canvas->GetPixel(60, 21), white);
    EXPECT_EQ(canvas->GetPixel(379, 60), ColorToCOLORREF(GDrawing::GetNamedColor(43)));
    EXPECT_EQ(canvas->GetPixel(240, 21), black);
    // A handle of a selected object is the inverse of the fill under it.
    EXPECT_EQ(canvas->GetPixel(24, 24), Platform::MakeCOLORREF(0, 0, 51));
}

// A printed frame's lines are as wide as the screen's pixels, so the gray left and top lines
// do not vanish under the white line beside them when a sheet of fine dots is looked at.
TEST_F(GUIObjectWindowTest, PrintedFramesHaveLinesAsWideAsAScreenPixel)
{
    EnsureGuiApplication();
    FakePrinter printer(FakePrinter::LetterMetrics(400));
    GDrawing::InitializePrinter();
    // One screen pixel is 1/100 inch, which makes 400 / 100 = 4 printer dots.
    const int32_t line = 4;  // 400 dots per inch, 100 screen pixels per inch
    // 1400 by 1000 dots are 3.5 by 2.5 inches, enough for both frames, which reach 3 across and
    // 2.4 down.
    PrintingImageCanvas sheet(1400, 1000, 400);
    Page()->SetCDC(sheet.Get());
    PageObjectProbe* raised = Add(GDoubleRect(1, 1, 3, 2));
    raised->OSDrawFrame(raised->GetBounds(), GRGBColor{0xFFFF, 0xFFFF, 0xCCCC});
    // The expected edges come from the drawing code's own conversion to pixels, so the test
    // measures line widths and does not depend on how inches are rounded to dots.
    const CanvasRect p = GDrawing::ToClampedPixelRect(raised->GetBounds(), true);
    const Platform::COLORREF gray = ColorToCOLORREF(GDrawing::GetNamedColor(43));
    const Platform::COLORREF white = ColorToCOLORREF(GDrawing::GetNamedColor(41));
    const int32_t midX = (p.left + p.right) / 2;
    const int32_t midY = (p.top + p.bottom) / 2;
    // Dots 0 to 3 from the left and the top must be gray and dots 4 to 7 white, while the right
    // side is black for 4 dots inwards. Measuring at the middle of each side keeps clear of the
    // corners, where lines of different colours meet.
    for (int32_t d = 0; d < line; ++d) {
        EXPECT_EQ(sheet.Get()->GetPixel(p.left + d, midY), gray) << d;
        EXPECT_EQ(sheet.Get()->GetPixel(p.left + line + d, midY), white) << d;
        EXPECT_EQ(sheet.Get()->GetPixel(midX, p.top + d), gray) << d;
        EXPECT_EQ(sheet.Get()->GetPixel(midX, p.top + line + d), white) << d;
        EXPECT_EQ(sheet.Get()->GetPixel(p.right - d, midY), 0u) << d;
    }

    // The second frame starts at 2.2 inches, below the first one's end at 2, so neither covers the
    // other's lines. It is 80 dots high, which leaves its middle row free of the lines along the
    // top and bottom.
    PageObjectProbe* sunken = Add(GDoubleRect(1, 2.2, 3, 2.4));
    sunken->OSDrawFrame2(sunken->GetBounds(), GRGBColor{0xCCCC, 0xFFFF, 0xFFFF});
    const CanvasRect s = GDrawing::ToClampedPixelRect(sunken->GetBounds(), true);
    const Platform::COLORREF darkGray = ColorToCOLORREF(GDrawing::GetNamedColor(44));
    for (int32_t d = 0; d < line; ++d) {
        // For the sunken frame the left side is dark gray on the outside, then black, again 4 dots
        // each.
        EXPECT_EQ(sheet.Get()->GetPixel(s.left + d, (s.top + s.bottom) / 2), darkGray) << d;
        EXPECT_EQ(sheet.Get()->GetPixel(s.left + line + d, (s.top + s.bottom) / 2), 0u) << d;
    }
}
