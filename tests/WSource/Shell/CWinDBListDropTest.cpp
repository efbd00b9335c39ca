// Rows dragged out of the data browser onto the page: the target and the point passed on are
// those under the cursor also when the view is scrolled.
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "tests/WSource/Shell/DBListClicks.h"
#include "tests/WSource/Shell/MainFrameFixture.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// A page object that takes every drop of browser rows and notes it.
class DropProbe : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;
    bool CanAcceptDrop(int32_t kind, int32_t, int32_t) override { return kind == 2; }
    bool Drop(int32_t kind, void* items, int32_t x, int32_t y) override
    {
        m_Refs = *static_cast<const std::vector<GObjectRef>*>(items);
        m_nKind = kind;
        m_Point = QPoint(x, y);
        ++m_nDrops;
        return true;
    }

    int m_nDrops = 0;
    int32_t m_nKind = 0;
    std::vector<GObjectRef> m_Refs;
    QPoint m_Point;
};

TEST_F(MainFrameFixture, RowsDroppedOnAScrolledPageLandOnTheObjectUnderTheCursor)
{
    constexpr int kScroll = 20;
    StartShell();
    Page()->DeleteAllChildren();
    auto* probe = new DropProbe(GObjectTypeCode::kPageRectangle, Page());
    probe->SetBounds(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    Page()->AddChild(probe);
    DataWorldBuilder build;
    GDataSet* run = build.Set("Trial");
    GColumn* speed = build.Column(run, "Speed", {1.0});

    // The page with its margins is wider than the view, which is scrolled to the right.
    Brain()->GetDocument()->SetPageView(1);
    CWinChildView* view = m_pApplication->GetView();
    view->UpdateScrollSizes();
    ASSERT_GE(view->horizontalScrollBar()->maximum(), kScroll);
    view->horizontalScrollBar()->setValue(kScroll);

    SendMessageToBrain(GQZMsg::kShowDataBrowser, nullptr);
    CWinDataBrowserDlg* browser = view->GetDataBrowserWindow();
    browser->move(1500, 1500);  // well away from the page
    const GDataBrowserState state{{}, {run->GetID()}, 0, 0};
    browser->RefreshWithState(&state);
    CWinDBListBox* list = browser->GetList();
    QApplication::processEvents();

    const GRect bounds = probe->GetPixelBounds(false);
    const QPoint onProbe(bounds.left + 5, bounds.top + 5);  // page pixels
    ASSERT_TRUE(probe->ContainsPixelPoint(onProbe.x(), onProbe.y()));
    const QPoint client = onProbe - QPoint(kScroll, 0);
    ASSERT_FALSE(probe->ContainsPixelPoint(client.x(), client.y()));
    const QPoint there = list->viewport()->mapFromGlobal(view->viewport()->mapToGlobal(client));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {},
                      DBListPartCentre(list, speed->GetID(), CWinDBListLayout::kObjectName));
    QTest::mouseMove(list->viewport(), there);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, there);
    ASSERT_EQ(probe->m_nDrops, 1);
    EXPECT_EQ(probe->m_nKind, 2);
    EXPECT_EQ(probe->m_Refs, (std::vector<GObjectRef>{speed->GetTypeAndID()}));
    EXPECT_EQ(probe->m_Point, onProbe);
}

}  // namespace
