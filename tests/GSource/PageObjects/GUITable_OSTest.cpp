// The data table's window half: layout, painting, scroll bars, hit testing and the mouse, on a
// table standing on the real current page over a real data world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Canvas.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"

using Platform::CanvasRect;

namespace {

// A table of 3 by 7 inches at (0.5, 0.5) on the current page, at 100 pixels an inch.
class GUITableWindowTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 8.5, 11.0));
        m_pTable = new GUITable(GObjectTypeCode::kPageTable, Page());
        Page()->AddChild(m_pTable);
        m_pTable->SetBounds(GDoubleRect(0.5, 0.5, 3.5, 7.5));
        m_pSet = m_Build.Set("Run");
        m_pA = m_Build.Column(m_pSet, "Time", {0.5, 1.0, 1.5, Cell::Struck(2.0), 2.5}, "s");
        m_pB = m_Build.Column(m_pSet, "Position", {1.25, "text", Cell::Empty(), 4.5});
    }
    void TearDown() override
    {
        Page()->SetCDC(nullptr);
        DataWorldFixture::TearDown();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    GUITable* Table() const { return m_pTable; }
    GTableOSData* Data() const { return m_pTable->OSData(); }
    int A() const { return m_pA->GetID(); }
    int B() const { return m_pB->GetID(); }

    // Paints the table into a fresh white image as the page's canvas.
    std::unique_ptr<Platform::Canvas> Paint(int width = 400, int height = 800)
    {
        EnsureGuiApplication();
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(width, height);
        Page()->SetCDC(canvas.get());
        Table()->OSDraw();
        Page()->SetCDC(nullptr);
        return canvas;
    }
    // A mouse event at the table-relative point in inches.
    static GMouseEvent At(double x, double y, bool shift = false)
    {
        GMouseEvent event;
        event.m_bLeftButton = true;
        event.m_bShift = shift;
        event.m_nX = static_cast<int32_t>((0.5 + x) * 100.0);
        event.m_nY = static_cast<int32_t>((0.5 + y) * 100.0);
        return event;
    }
    void Mouse(int32_t message, GMouseEvent event) { Table()->Message(message, &event); }
    void Click(double x, double y, bool shift = false)
    {
        Mouse(GViewMsg::kButtonDown, At(x, y, shift));
        GMouseEvent up = At(x, y, shift);
        up.m_bLeftButton = false;
        Mouse(GViewMsg::kButtonUp, up);
    }
    // The table-relative centre of a cell, in inches.
    double RowY(int row) const
    {
        return Data()->m_HeaderHeight +
               (row - Table()->GetStartIndex() + 0.5) * Data()->m_RowHeight;
    }
    double ColumnX(int index) const { return Data()->m_RowLabelWidth + index + 0.5; }

    GUITable* m_pTable = nullptr;
    GDataSet* m_pSet = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
};

}  // namespace

TEST_F(GUITableWindowTest, RendersTheTableToAPicture)
{
    Table()->SetColumns({A(), B()}, true);
    Table()->SelectCell(A(), 1);
    std::unique_ptr<Platform::Canvas> canvas = Paint();
    if (const char* folder = std::getenv("TABULIX_PICTURES"))
        Platform::SaveCanvasAsPNG(*canvas, std::string(folder) + "/table.png");
    // Everything lies within the bounds.
    const CanvasRect painted = PaintedBox(*canvas);
    EXPECT_GE(painted.left, 50);
    EXPECT_GE(painted.top, 50);
    EXPECT_LE(painted.right, 352);
    EXPECT_LE(painted.bottom, 752);
}
