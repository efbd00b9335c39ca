#include "GSource/PageObjects/GUITable.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPageObjectFactory.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GUITableTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pTable = std::make_unique<GUITable>(GObjectTypeCode::kPageTable, nullptr);
        m_pFirst = m_Build.Set("Run");
        m_pA = m_Build.Column(m_pFirst, "A", {1, 2, 3});
        m_pB = m_Build.Column(m_pFirst, "B", {4, 5});
        m_pSecond = m_Build.Set("Other");
        m_pC = m_Build.Column(m_pSecond, "C", {7, 8, 9, 10});
    }
    void TearDown() override
    {
        m_pTable.reset();
        DataWorldFixture::TearDown();
    }
    GUITable* Table() const { return m_pTable.get(); }
    std::list<int> Shown() const { return Table()->GetColumns(); }
    int A() const { return m_pA->GetID(); }
    int B() const { return m_pB->GetID(); }
    int C() const { return m_pC->GetID(); }

    std::unique_ptr<GUITable> m_pTable;
    GDataSet* m_pFirst = nullptr;
    GDataSet* m_pSecond = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    GColumn* m_pC = nullptr;
};

}  // namespace

TEST_F(GUITableTest, TheFactoryMakesTables)
{
    GPageObjectMakers makers = GetPageObjectMakers(GObjectTypeCode::kPageTable);
    ASSERT_NE(makers.m_pMakeDefault, nullptr);
    std::unique_ptr<GStdObject> made(makers.m_pMakeDefault());
    EXPECT_NE(dynamic_cast<GUITable*>(made.get()), nullptr);
}

TEST_F(GUITableTest, AnEmptyTableAnswersWithZeros)
{
    EXPECT_EQ(Table()->GetFirstColumnID(), 0);
    EXPECT_EQ(Table()->GetLastColumnID(), 0);
    EXPECT_EQ(Table()->GetMaxRowCount(), 1);
    EXPECT_EQ(Table()->GetColumnIDAt(0), 0);
    EXPECT_EQ(Table()->GetColumnIndex(A()), -1);
    Table()->SetFocused(true);
    Table()->MoveSelectionByArrow(GViewMsg::kArrowDown);
    EXPECT_FALSE(Table()->HasSelection());
}

TEST_F(GUITableTest, NewObjectFromCreateShowsTheBrowsersDataSets)
{
    m_pSecond->SetShowInDataBrowser(false);
    Table()->Message(GGraphMsg::kInitFromCreateNewUIObject, nullptr);
    EXPECT_EQ(Shown(), (std::list<int>{A(), B()}));
    EXPECT_EQ(Table()->GetMaxRowCount(), 3);
}

TEST_F(GUITableTest, AddingAColumnWhereItStandsChangesNothing)
{
    EXPECT_TRUE(Table()->AddColumn(A(), 0, true));
    EXPECT_TRUE(Table()->AddColumn(B(), 0, true));
    EXPECT_FALSE(Table()->AddColumn(B(), 0, true));
    EXPECT_FALSE(Table()->AddColumn(A(), B(), true));
    EXPECT_FALSE(Table()->AddColumn(A(), A(), true));
    EXPECT_FALSE(Table()->AddColumn(m_pFirst->GetID(), 0, true));
    EXPECT_TRUE(Table()->AddColumn(B(), A(), true));
    EXPECT_EQ(Shown(), (std::list<int>{B(), A()}));
}

TEST_F(GUITableTest, NewColumnsFollowTheLastShownOfTheirDataSet)
{
    Table()->SetColumns({A(), C()}, true);
    EXPECT_TRUE(Table()->AddColumns({B()}, 0));
    EXPECT_EQ(Shown(), (std::list<int>{A(), B(), C()}));
    EXPECT_FALSE(Table()->AddColumns({}, 0));
}

TEST_F(GUITableTest, NeighboursAndOrder)
{
    Table()->SetColumns({A(), B(), C()}, true);
    EXPECT_EQ(Table()->GetColumnAfter(A()), B());
    EXPECT_EQ(Table()->GetColumnAfter(C()), 0);
    EXPECT_EQ(Table()->GetColumnBefore(A()), A());
    EXPECT_EQ(Table()->GetColumnBefore(C()), B());
    EXPECT_TRUE(Table()->ColumnPrecedes(A(), C()));
    EXPECT_FALSE(Table()->ColumnPrecedes(C(), A()));
    EXPECT_EQ(Table()->GetDataSetIDs(), (std::vector<int>{m_pFirst->GetID(), m_pSecond->GetID()}));
    EXPECT_TRUE(Table()->RemoveDataSetColumns(m_pFirst->GetID()));
    EXPECT_EQ(Shown(), (std::list<int>{C()}));
}

TEST_F(GUITableTest, WidthsDefaultToOneInchAndFollowRenumbering)
{
    Table()->SetColumns({A(), B()}, true);
    Table()->SetColumnWidth(A(), 2.5);
    EXPECT_DOUBLE_EQ(Table()->GetTotalColumnWidth(Table()->GetColumns()), 3.5);
    Table()->SelectCell(A(), 1);
    GIDRemapPair pair{A(), 9999};
    Table()->Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(Shown(), (std::list<int>{9999, B()}));
    EXPECT_DOUBLE_EQ(Table()->GetColumnWidth(9999), 2.5);
    EXPECT_EQ(Table()->GetSelectedColumnIDs(), (std::vector<int32_t>{9999}));
    Table()->RemoveColumnWidth(9999);
    EXPECT_DOUBLE_EQ(Table()->GetColumnWidth(9999), 1.0);
}

TEST_F(GUITableTest, ArrowsWrapAtTheRowEnds)
{
    Table()->SetColumns({A(), B()}, true);
    Table()->SelectCell(B(), 0);
    ASSERT_TRUE(Table()->IsFocused());
    Table()->MoveSelectionByArrow(GViewMsg::kArrowRight);
    int row = -1;
    int column = 0;
    Table()->GetSelectionAnchor(&row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, A());
    Table()->SelectCell(A(), 0);
    Table()->MoveSelectionByArrow(GViewMsg::kArrowLeft);
    Table()->GetSelectionAnchor(&row, &column);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, B());
    Table()->MoveSelectionByArrow(GViewMsg::kArrowUp);
    Table()->GetSelectionAnchor(&row, &column);
    EXPECT_EQ(row, 0);
}

TEST_F(GUITableTest, UpwardRangesKeepTheirAnchorButReportTheirLowerEnd)
{
    Table()->SetColumns({A(), B()}, true);
    Table()->SetSelection(GDataSelection{true, {GColumnSelection{A(), {5}, {2}}}});
    int row = -1;
    int column = 0;
    EXPECT_TRUE(Table()->GetSelectionAnchor(&row, &column));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(Table()->GetFirstSelectedRow(), 2);
    EXPECT_EQ(Table()->GetLastSelectedRow(), 5);
    Table()->GetFirstSelectedCell(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, A());
}

TEST_F(GUITableTest, SelectAllCoversEveryColumnAndDeselectKeepsTheRanges)
{
    Table()->SetColumns({A(), B()}, true);
    EXPECT_EQ(Table()->Message(GCoreMsg::kEditSelectAll, nullptr), 1);
    GDataSelection all = Table()->GetSelection();
    EXPECT_EQ(all, (GDataSelection{true, {{A(), {0}, {2}}, {B(), {0}, {1}}}}));
    EXPECT_EQ(Table()->Message(GCoreMsg::kEditDeSelectAll, nullptr), 1);
    EXPECT_FALSE(Table()->HasSelection());
    EXPECT_EQ(Table()->GetSelection().columns.size(), 2u);
    EXPECT_EQ(Table()->GetFirstSelectedRow(), -1);
}

TEST_F(GUITableTest, AnEmptyColumnsWholeRangeNamesNoRow)
{
    GColumn* empty = m_Build.Column(m_pFirst, "Empty");
    Table()->SetColumns({empty->GetID()}, true);
    Table()->SelectColumn(empty->GetID());
    EXPECT_EQ(Table()->GetFirstSelectedRow(), -1);
}

TEST_F(GUITableTest, CopiesCarryColumnsWidthsAndSelection)
{
    Table()->SetColumns({A(), C()}, true);
    Table()->SetColumnWidth(C(), 1.5);
    Table()->SelectRow(1);
    Table()->SetStartIndex(-3);
    EXPECT_EQ(Table()->GetStartIndex(), 0);
    GUITable copy(Table());
    EXPECT_EQ(copy.GetColumns(), Shown());
    EXPECT_DOUBLE_EQ(copy.GetColumnWidth(C()), 1.5);
    EXPECT_EQ(copy.GetSelection(), Table()->GetSelection());
}
