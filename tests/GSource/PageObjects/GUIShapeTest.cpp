// Rectangles and ovals: defaults and the newest shape's style, options, minimum size, drawing
// (calls and a rendered image), context menus, copying and the stream elements.
#include "GSource/PageObjects/GUIShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GOptionFolds.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageObjectFactory.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIOval.h"
#include "GSource/PageObjects/GUIRect.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Canvas.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// Checks GUIShape through its two kinds, GUIRect and GUIOval. Most tests put shapes on the
// fixture's page with AddRect or AddOval, change them, and then compare getters, stream text,
// recorded canvas calls or pixels with fixed expectations. State outside the shapes matters too:
// the page's canvas, the screen scale in GDrawing and the installed dialog runner. A drawing test
// therefore sets the scale and the canvas before it calls OSDraw.
const GRGBColor kRed{0xFFFF, 0, 0};
const GRGBColor kYellow{0xFFFF, 0xFFFF, 0};
const GRGBColor kBlue{0, 0, 0xFFFF};

// The shape options dialog: records what it was shown, sets the thickness and answers OK.
class ShapeDialogRunner : public GCancellingDialogRunner {
public:
    // SetDialogRunner hands back the runner it replaces. The destructor reinstalls that one, so
    // this dialog answers only while the object is in scope.
    ShapeDialogRunner() : m_pPrevious(SetDialogRunner(this)) {}
    ~ShapeDialogRunner() override { SetDialogRunner(m_pPrevious); }
    bool RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options) override
    {
        // The record is copied before it is edited, so m_Shown holds what the caller passed in and
        // not the thickness set below.
        m_Shown.push_back(*options);
        // The edit is made even when the answer will be Cancel, so a caller that used the record
        // regardless of the answer would show up as a thickness of 8.
        options->thickness = 8;
        options->thicknessSet = true;
        return m_bAccept;
    }

    bool m_bAccept = true;
    std::vector<GOvalAndRectOptions> m_Shown;

private:
    GDialogRunner* m_pPrevious;
};

}  // namespace

class GUIShapeTest : public PageObjectFixture {
protected:
    void TearDown() override
    {
        // The canvases are locals of the test bodies and are gone by now, so the page must drop
        // its pointer to them before the base class tears down.
        Page()->SetCDC(nullptr);
        PageObjectFixture::TearDown();
    }
    // A shape made as the page's new-shape commands make it, then put on the page.
    template <class Kind>
    Kind* AddShape(int32_t type, const GDoubleRect& bounds)
    {
        // Tests never delete the returned pointer: from AddChild on, the shape is a child of the
        // page.
        auto* shape = new Kind(type, Page());
        shape->SetBounds(bounds);
        Page()->AddChild(shape);
        return shape;
    }
    GUIRect* AddRect(const GDoubleRect& bounds = GDoubleRect(1.0, 1.0, 2.0, 2.0))
    {
        return AddShape<GUIRect>(GObjectTypeCode::kPageRectangle, bounds);
    }
    // The default bounds lie clear of AddRect's: the rectangle spans 1 to 2 across and the oval 3
    // to 4.
    GUIOval* AddOval(const GDoubleRect& bounds = GDoubleRect(3.0, 1.0, 4.0, 2.0))
    {
        return AddShape<GUIOval>(GObjectTypeCode::kPageOval, bounds);
    }
};

TEST_F(GUIShapeTest, FactoryMakesBothKinds)
{
    const GPageObjectMakers rect = GetPageObjectMakers(GObjectTypeCode::kPageRectangle);
    const GPageObjectMakers oval = GetPageObjectMakers(GObjectTypeCode::kPageOval);
    ASSERT_TRUE(rect.m_pMakeWithParent != nullptr && oval.m_pMakeWithParent != nullptr);
    // These two objects are never added to the page, so the test itself has to free them.
    std::unique_ptr<GStdObject> r(rect.m_pMakeWithParent(GObjectTypeCode::kPageRectangle, Page()));
    std::unique_ptr<GStdObject> o(oval.m_pMakeWithParent(GObjectTypeCode::kPageOval, Page()));
    EXPECT_NE(dynamic_cast<GUIRect*>(r.get()), nullptr);
    EXPECT_NE(dynamic_cast<GUIOval*>(o.get()), nullptr);
}

TEST_F(GUIShapeTest, NewShapesTakeTheNewestOfTheirKindsStyle)
{
    // There is no earlier rectangle to take a style from, so this one shows the built-in defaults.
    GUIRect* first = AddRect();
    const GOvalAndRectOptions defaults = first->GetOptions();
    EXPECT_TRUE(defaults.rectangle);
    EXPECT_EQ(defaults.thickness, 3);
    EXPECT_EQ(defaults.edgeColor, GDrawing::GetNamedColor(46));
    EXPECT_EQ(defaults.contentColor, GDrawing::GetNamedColor(41));
    EXPECT_TRUE(defaults.contentTransparent);
    EXPECT_TRUE(first->IsBackgroundTransparent());

    GOvalAndRectOptions restyled = defaults;
    restyled.thickness = 6;
    restyled.edgeColor = kRed;
    restyled.contentColor = kYellow;
    restyled.contentTransparent = false;
    first->SetOptions(restyled);

    // Made after SetOptions, so it starts with the restyled record and not with the defaults.
    GUIRect* second = AddRect();
    EXPECT_EQ(second->GetOptions(), restyled);
    EXPECT_FALSE(second->IsBackgroundTransparent());
    // The style is remembered for each kind apart: the newest rectangle has a thickness of 6, yet
    // the first oval still starts at 3.
    GUIOval* oval = AddOval();
    EXPECT_EQ(oval->GetEdgeThickness(), 3);
    EXPECT_EQ(oval->GetEdgeColor(), GDrawing::GetNamedColor(46));
    EXPECT_TRUE(oval->IsContentTransparent());
    EXPECT_FALSE(oval->GetOptions().rectangle);
}

TEST_F(GUIShapeTest, UnsetOptionsKeepEachShapesOwnValues)
{
    GUIRect* a = AddRect();
    GUIRect* b = AddRect();
    a->SetEdgeColor(kRed);
    b->SetEdgeColor(kBlue);
    GOvalAndRectOptions folded = a->GetOptions();
    // The fold leaves an option set only where the shapes agree. Both thicknesses are 3, so that
    // one stays set; red against blue clears edgeColorSet.
    FoldOptions(folded, b->GetOptions());
    EXPECT_FALSE(folded.edgeColorSet);
    folded.thickness = 9;
    // The same record goes to both shapes. The thickness of 9 reaches each of them, while the edge
    // colour in the record is passed over because its flag is off.
    a->SetOptions(folded);
    b->SetOptions(folded);
    EXPECT_EQ(a->GetEdgeColor(), kRed);
    EXPECT_EQ(b->GetEdgeColor(), kBlue);
    EXPECT_EQ(a->GetEdgeThickness(), 9);
    EXPECT_EQ(b->GetEdgeThickness(), 9);
}

TEST_F(GUIShapeTest, KindsDifferAsTheyShould)
{
    GUIRect* rect = AddRect();
    GUIOval* oval = AddOval();
    EXPECT_TRUE(rect->FillsBounds());
    EXPECT_FALSE(oval->FillsBounds());
    EXPECT_EQ(rect->OSGetContextMenu(nullptr), 1045);
    EXPECT_EQ(oval->OSGetContextMenu(nullptr), 1044);
    for (GUIShape* shape : {static_cast<GUIShape*>(rect), static_cast<GUIShape*>(oval)}) {
        // The bounds asked for are 0.1 wide and 0.05 high. Both are under the minimum, so each
        // side is raised to 0.33 on its own and the proportions are not kept.
        shape->SetBoundsChecked(GDoubleRect(5.0, 5.0, 5.1, 5.05));
        EXPECT_NEAR(shape->GetBounds().Width(), 0.33, 1e-9);
        EXPECT_NEAR(shape->GetBounds().Height(), 0.33, 1e-9);
    }
}

TEST_F(GUIShapeTest, CopiesAndSnapshotsCarryTheStyle)
{
    GUIRect* rect = AddRect();
    rect->SetEdgeThickness(7);
    rect->SetContentColor(kYellow);
    GUIRect copy(rect);
    EXPECT_EQ(copy.GetEdgeThickness(), 7);
    EXPECT_EQ(copy.GetContentColor(), kYellow);
    EXPECT_EQ(copy.GetBounds(), rect->GetBounds());

    GUIRect snapshot;
    rect->CopyInto(&snapshot);
    // Changing the thickness to 1 after the snapshot is taken shows that the 7 read at the end
    // comes back from the snapshot.
    rect->SetEdgeThickness(1);
    rect->CopyDataFrom(&snapshot);
    EXPECT_EQ(rect->GetEdgeThickness(), 7);
}

TEST_F(GUIShapeTest, StreamElementsAndTheirBlanks)
{
    GUIRect* rect = AddRect();
    GUIOval* oval = AddOval();
    rect->SetContentTransparent(false);
    rect->SetEdgeColor(kRed);
    const std::string rectText =
        WriteDocumentText([&](std::ostream& out) { rect->WriteToXMBL(out); });
    const std::string ovalText =
        WriteDocumentText([&](std::ostream& out) { oval->WriteToXMBL(out); });
    // The two kinds put different blanks around a value: the rectangle writes one on both sides,
    // the oval only one after it. The searches match the whole element, so a changed blank fails.
    EXPECT_NE(rectText.find("<PageRectangle>"), std::string::npos) << rectText;
    EXPECT_NE(rectText.find("<EdgeThickness> 3 </EdgeThickness>"), std::string::npos) << rectText;
    EXPECT_NE(rectText.find("<ContentTransparent> 0 </ContentTransparent>"), std::string::npos);
    EXPECT_NE(ovalText.find("<PageOval>"), std::string::npos) << ovalText;
    EXPECT_NE(ovalText.find("<EdgeThickness>3 </EdgeThickness>"), std::string::npos) << ovalText;
    EXPECT_NE(ovalText.find("<ContentTransparent>1 </ContentTransparent>"), std::string::npos);

    const struct {
        int tag;
        std::string text;
    } elements[] = {
        {GXMBLTag::kEdgeThickness, " 12 "},
        {GXMBLTag::kEdgeColor, ColorToString(kBlue)},
        {GXMBLTag::kContentColor, ColorToString(kYellow)},
        {GXMBLTag::kContentTransparent, "1 "},
    };
    GUIOval read;
    for (const auto& element : elements) {
        // The text starts after the opening tag, because ReadElement is told the element by its
        // tag number, and it ends with a closing tag.
        DocumentTextReader reader(element.text + "</x>");
        EXPECT_TRUE(read.ReadElement(reader.Reader(), element.tag));
    }
    EXPECT_EQ(read.GetEdgeThickness(), 12);
    EXPECT_EQ(read.GetEdgeColor(), kBlue);
    EXPECT_EQ(read.GetContentColor(), kYellow);
    EXPECT_TRUE(read.IsContentTransparent());
}

TEST_F(GUIShapeTest, DrawingCallsTakeThePenBrushAndShape)
{
    // At this scale a 3-point edge is 3 * 100 / 72 = 4.17 pixels wide, which the pen takes as 4.
    GDrawing::SetScreenScale(100.0);
    RecordingCanvas canvas;
    Page()->SetCDC(&canvas);
    GUIRect* rect = AddRect(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    GUIOval* oval = AddOval(GDoubleRect(3.0, 1.0, 4.0, 2.0));
    oval->SetContentTransparent(false);
    oval->SetContentColor(kYellow);
    // The rectangle is drawn first, so the first recorded pen and brush are its own. Its content
    // is still transparent, hence the null brush.
    rect->OSDraw();
    oval->OSDraw();
    const std::vector<RecordedCall> pens = canvas.CallsNamed("SelectPen");
    ASSERT_GE(pens.size(), 1u);
    EXPECT_EQ(pens[0].values[1], 4);  // 3 points at 100 pixels per inch
    const std::vector<RecordedCall> brushes = canvas.CallsNamed("SelectBrush");
    ASSERT_GE(brushes.size(), 3u);
    EXPECT_EQ(brushes[0].values[0], Platform::BS_NULL);
    EXPECT_EQ(canvas.CallsNamed("Rectangle").size(), 1u);
    EXPECT_EQ(canvas.CallsNamed("Ellipse").size(), 1u);
    // Drawing must leave the canvas with its default pen again, not with the shape's.
    EXPECT_EQ(canvas.GetPen(), Platform::CanvasPen{});
}

TEST_F(GUIShapeTest, ShapesOnAnImage)
{
    EnsureGuiApplication();
    GDrawing::SetScreenScale(100.0);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(400, 300);
    ASSERT_NE(canvas, nullptr);
    Page()->SetCDC(canvas.get());
    // In pixels the rectangle spans 20 to 180 across and 20 to 140 down, and the oval 200 to 380
    // across and 50 to 280 down. The points read below follow from this: (100, 80) and (290, 165)
    // are the two centres.
    GUIRect* rect = AddRect(GDoubleRect(0.2, 0.2, 1.8, 1.4));
    GUIOval* oval = AddOval(GDoubleRect(2.0, 0.5, 3.8, 2.8));
    oval->SetContentTransparent(false);
    oval->SetContentColor(kYellow);
    oval->SetEdgeColor(kRed);
    oval->SetEdgeThickness(6);
    rect->OSDraw();
    oval->OSDraw();
    const std::string path = ::testing::TempDir() + "page_shapes.png";
    EXPECT_TRUE(Platform::SaveCanvasAsPNG(*canvas, path)) << path;
    const Platform::COLORREF white = 0xFFFFFF;
    EXPECT_EQ(canvas->GetPixel(100, 80), white);  // no fill inside the rectangle
    // The edge is about 4 pixels wide and centred on y = 20, so row 21 lies within it.
    EXPECT_EQ(canvas->GetPixel(100, 21), 0u);     // its black edge
    EXPECT_EQ(canvas->GetPixel(290, 165), ColorToCOLORREF(kYellow));
    EXPECT_EQ(canvas->GetPixel(201, 60), white);  // the oval leaves its corners alone
}

// The pen draws a thick edge centred on the bounds, half of it outside them: every pixel of the
// edge is the shape's to click (or its group's), not the data table's beneath it; past the edge
// the table's.
TEST_F(GUIShapeTest, EveryPixelOfAThickEdgeOverATableHitsTheShape)
{
    EnsureGuiApplication();
    GDrawing::SetScreenScale(100.0);
    auto* table = new GUITable(GObjectTypeCode::kPageTable, Page());
    // The table covers pixels 20 to 380 both ways, more than the shape and its thick edge, so a
    // click that misses the shape finds the table.
    table->SetBounds(GDoubleRect(0.2, 0.2, 3.8, 3.8));
    Page()->AddChild(table);
    const GDoubleRect bounds(1.0, 1.0, 3.0, 2.5);
    for (const bool grouped : {false, true})
        for (const bool rectangle : {true, false}) {
            SCOPED_TRACE(std::string(rectangle ? "rectangle" : "oval") +
                         (grouped ? " in a group" : ""));
            GUIShape* shape =
                rectangle
                    ? static_cast<GUIShape*>(new GUIRect(GObjectTypeCode::kPageRectangle, Page()))
                    : new GUIOval(GObjectTypeCode::kPageOval, Page());
            shape->SetBounds(bounds);
            // 40 points are 40 * 100 / 72 = 55.6 pixels, of which about 28 fall outside the
            // bounds.
            shape->SetEdgeThickness(40);
            shape->SetEdgeColor(kRed);
            // A grouped shape is not a direct child of the page, so the hit must report the group
            // instead.
            GUIObject* clicked = shape;
            if (grouped) {
                auto* group = new GUIGroup(GObjectTypeCode::kPageGroup, Page());
                group->GroupObjects({shape});
                clicked = group;
            }
            Page()->AddChild(clicked);
            std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(400, 400);
            Page()->SetCDC(canvas.get());
            // Only the shape is drawn, not the table, so each red pixel belongs to its edge.
            shape->OSDraw();
            // The canvas lives for one round only, so the page lets go of it before the hit tests.
            Page()->SetCDC(nullptr);
            int edgePixels = 0;
            int missed = 0;
            GMouseEvent click;
            for (click.m_nY = 0; click.m_nY < 400; ++click.m_nY)
                for (click.m_nX = 0; click.m_nX < 400; ++click.m_nX) {
                    if (canvas->GetPixel(click.m_nX, click.m_nY) != ColorToCOLORREF(kRed))
                        continue;
                    ++edgePixels;
                    // The comparison adds 1 for each edge pixel whose hit is some other object or
                    // none.
                    missed += Page()->FindObjectAt(&click, nullptr) != clicked;
                }
            EXPECT_GT(edgePixels, 0);
            EXPECT_EQ(missed, 0) << "of " << edgePixels << " edge pixels";
            click.m_nX = 200;
            // The bounds end at 250, so this is row 282: 4 pixels past the edge and still well
            // inside the table.
            click.m_nY = 250 + 28 + 4;  // below the edge's 28 outer pixels
            EXPECT_EQ(Page()->FindObjectAt(&click, nullptr), table);
            // The table stays for all four rounds, so each shape or group must go before the next
            // is tested.
            Page()->DeleteChild(clicked->GetID());
        }
}

TEST_F(GUIShapeTest, ThePagesOptionRoutineEditsEveryRectangle)
{
    GUIRect* a = AddRect();
    GUIRect* b = AddRect();
    b->SetEdgeColor(kRed);
    ShapeDialogRunner dialog;
    dialog.m_bAccept = false;
    Page()->EditRectangleOptions({a, b});
    EXPECT_EQ(a->GetEdgeThickness(), 3);
    // The dialog sets 8 in the record it is given, so the call must hand it a copy for this one to
    // stay unchanged.
    GOvalAndRectOptions kept = a->GetOptions();
    EXPECT_FALSE(GUIShape::RunOvalAndRectOptionsDialog(&kept));
    EXPECT_EQ(kept, a->GetOptions());  // a cancelled dialog leaves the record alone
    dialog.m_bAccept = true;
    Page()->EditRectangleOptions({a, b});
    // The three showings are the cancelled edit, the direct call and the accepted edit, so index 2
    // is the accepted one.
    ASSERT_EQ(dialog.m_Shown.size(), 3u);
    EXPECT_TRUE(dialog.m_Shown[2].rectangle);
    EXPECT_FALSE(dialog.m_Shown[2].edgeColorSet);
    EXPECT_EQ(a->GetEdgeThickness(), 8);
    EXPECT_EQ(b->GetEdgeThickness(), 8);
    // The edge colours differed and were shown as unset, so accepting the dialog changes the
    // thickness of both and leaves each its own colour.
    EXPECT_EQ(a->GetEdgeColor(), GDrawing::GetNamedColor(46));
    EXPECT_EQ(b->GetEdgeColor(), kRed);
}
