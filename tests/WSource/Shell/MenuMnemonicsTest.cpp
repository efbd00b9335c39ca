// Within every menu each Alt letter reaches one item: the main menu with the texts its items
// take at run time (a named Undo and Redo keep theirs), the lists of names (a name's ampersand
// is no letter), and every context menu.
#include <QMenu>
#include <QMenuBar>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/Graphs/GUIHelperDataStatistics.h"
#include "GSource/Graphs/GUIHelperLegend.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/PageObjects/GUIText.h"
#include "WSource/Shell/CWinDBListLayout.h"
#include "tests/WSource/Shell/MainFrameFixture.h"
#include "tests/support/Mnemonics.h"

namespace {

class MenuMnemonicsTest : public MainFrameFixture {
protected:
    // Opens the menu as a user does (its items take their texts then), checks its letters, then
    // those of its submenus.
    void ExpectUniqueLetters(QMenu* menu, const std::string& where)
    {
        emit menu->aboutToShow();
        std::vector<QString> texts;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                texts.push_back(action->text());
        EXPECT_EQ(MnemonicClashes(texts), std::vector<std::string>{}) << where;
        for (QAction* action : menu->actions())
            if (QMenu* submenu = action->menu())
                ExpectUniqueLetters(submenu, where + " > " + action->text().toStdString());
    }

    void ExpectUniqueLettersInTheMainMenu()
    {
        std::vector<QString> titles;
        for (QAction* action : Frame()->menuBar()->actions()) {
            titles.push_back(action->text());
            ExpectUniqueLetters(action->menu(), action->text().toStdString());
        }
        EXPECT_EQ(MnemonicClashes(titles), std::vector<std::string>{});
    }

    void ExpectUniqueLetters(const std::vector<GPopupMenuItem>& items, const std::string& where)
    {
        std::unique_ptr<QMenu> menu(Frame()->BuildPopupMenu(items));
        ExpectUniqueLetters(menu.get(), where);
    }

    template <class Object>
    Object* Allocate(int32_t type)
    {
        auto* object = dynamic_cast<Object*>(GStdObject::AllocateObject(type, Page()));
        EXPECT_NE(object, nullptr);
        Page()->AddChild(object);
        return object;
    }
};

TEST_F(MenuMnemonicsTest, EveryMainMenuGivesEachLetterToOneItem)
{
    StartShell();
    ExpectUniqueLettersInTheMainMenu();
}

// Undo and Redo named after a step, and Delete and Clear named after the cells they act on,
// keep the letters their items have; the names of data sets, columns and pages listed in the
// menus bring none.
TEST_F(MenuMnemonicsTest, ItemsNamedAtRunTimeKeepTheirLetters)
{
    StartShell();
    Page()->SetTitle("Q&A");
    SendMessageToBrain(1001, nullptr);  // a new data set: a step to undo
    ASSERT_GT(GetUndoStackSize(), 0);
    for (GStdObject* set : *Brain()->GetDataWorld()->GetChildList())
        if (auto* data = dynamic_cast<GData*>(set))
            data->SetName("R&D " + std::to_string(data->GetID()), false);
    ExpectUniqueLettersInTheMainMenu();
    EXPECT_EQ(MnemonicOf(Frame()->GetAction(1966)->text()), QChar('U'))
        << Frame()->GetAction(1966)->text().toStdString();
    SendMessageToBrain(7001, nullptr);  // undone: now there is a step to redo
    ExpectUniqueLettersInTheMainMenu();
    EXPECT_EQ(MnemonicOf(Frame()->GetAction(1986)->text()), QChar('R'))
        << Frame()->GetAction(1986)->text().toStdString();

    PageObjectProbe* table = AddProbe(GObjectTypeCode::kPageTable, {21, 22});
    Target(table);
    ExpectUniqueLettersInTheMainMenu();
    EXPECT_EQ(MnemonicOf(Frame()->GetAction(2137)->text()), QChar('E'));
    EXPECT_EQ(MnemonicOf(Frame()->GetAction(1987)->text()), QChar('L'));
}

// The result boxes' items of the Options menu and every item of the boxes' own menus have a
// letter, as the other option items have, and name their tool as the rest of the program does.
TEST_F(MenuMnemonicsTest, TheResultBoxesOptionItemsAndMenusHaveLetters)
{
    StartShell();
    for (int32_t command : {2198, 2203, 2200, 2201, 2202, 2199})
        EXPECT_FALSE(MnemonicOf(Frame()->GetAction(command)->text()).isNull())
            << Frame()->GetAction(command)->text().toStdString();
    const std::pair<std::vector<GPopupMenuItem>, const char*> menus[] = {
        {GUIHelperDataCurveFit::GetContextMenuItems(true), "linear fit"},
        {GUIHelperDataCurveFit::GetContextMenuItems(false), "curve fit"},
        {GUIHelperDataIntegral::GetContextMenuItems(), "integral"},
        {GUIHelperDataStatistics::GetContextMenuItems(), "statistics"},
        {GUIHelperLegend::GetContextMenuItems(), "legend"},
        {GUIHelperPointsTangent::GetContextMenuItems(), "examine"},
    };
    for (const auto& [items, where] : menus)
        for (const GPopupMenuItem& item : items)
            if (!item.IsSeparator())
                EXPECT_FALSE(MnemonicOf(QString::fromStdString(item.m_Text)).isNull())
                    << where << ": " << item.m_Text;
    EXPECT_EQ(GUIHelperDataCurveFit::GetContextMenuItems(false)[1].m_Text, "Curve Fit &Help...");
}

TEST_F(MenuMnemonicsTest, EveryContextMenuGivesEachLetterToOneItem)
{
    StartShell();
    ExpectUniqueLetters(GPage::GetPageContextMenu(), "page");
    ExpectUniqueLetters(Allocate<GUITable>(GObjectTypeCode::kPageTable)->GetContextMenuItems(),
                        "table");
    ExpectUniqueLetters(GUIText::GetContextMenuItems(), "text");
    ExpectUniqueLetters(
        Allocate<GUIGraphCartesian>(GObjectTypeCode::kPageGraphCartesian)->GetContextMenuItems(),
        "graph");
    ExpectUniqueLetters(
        Allocate<GUIGraphFFT>(GObjectTypeCode::kPageGraphFFT)->GetContextMenuItems(), "FFT graph");
    ExpectUniqueLetters(GUIGraphHistogram::GetContextMenuItems(), "histogram");
    ExpectUniqueLetters(GUIHelperDataCurveFit::GetContextMenuItems(true), "linear fit");
    ExpectUniqueLetters(GUIHelperDataCurveFit::GetContextMenuItems(false), "curve fit");
    ExpectUniqueLetters(GUIHelperDataIntegral::GetContextMenuItems(), "integral");
    ExpectUniqueLetters(GUIHelperDataStatistics::GetContextMenuItems(), "statistics");
    ExpectUniqueLetters(GUIHelperLegend::GetContextMenuItems(), "legend");
    ExpectUniqueLetters(GUIHelperPointsTangent::GetContextMenuItems(), "examine");
    for (int32_t menu : {1169, 1170, 1103})
        ExpectUniqueLetters(CWinDBListLayout::ContextMenu(menu),
                            "data browser " + std::to_string(menu));
}

}  // namespace
