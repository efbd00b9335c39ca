// The in-place editors on Qt with nothing of the program around them but what the host is
// handed: the editors lie in the surface given, register with the key routing and end their
// registration, ask their owner for a menu on a right click and fall back to the page's menu
// only where the single-line editor does, and take the program's own Undo keys only when told
// them.
#include "Platform/Qt/QtInPlaceEditorHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Qt/QtInPlaceEditor.h"
#include "Platform/Qt/QtLineEditor.h"
#include "Platform/Qt/QtRichEditor.h"

namespace {

using Platform::InPlaceEditor;
using Platform::PopupMenuItem;
using Platform::QtInPlaceEditorHost;

struct MenuClient : Platform::InPlaceEditorClient {
    void OnEditorKey(int32_t virtualKey) override { m_Keys.push_back(virtualKey); }
    std::vector<PopupMenuItem> OnEditorContextMenu(int32_t x, int32_t y) override
    {
        m_Asked.push_back({x, y});
        return m_Menu;
    }
    bool OnEditorDoubleClick(int32_t x, int32_t y) override
    {
        m_DoubleClicks.push_back({x, y});
        return true;
    }
    std::vector<PopupMenuItem> m_Menu;
    std::vector<std::vector<int32_t>> m_DoubleClicks;
    std::vector<std::vector<int32_t>> m_Asked;
    std::vector<int32_t> m_Keys;
};

// What the view hands in, recorded: its scrolling moves the page 100 pixels left and 50 up.
class QtInPlaceEditorHostTest : public ::testing::Test {
protected:
    QtInPlaceEditorHost::View Links()
    {
        QtInPlaceEditorHost::View view;
        view.m_Surface = [this]() -> QWidget* { return m_pSurface.get(); };
        view.m_ToClient = [](const QRect& rect) { return rect.translated(-100, -50); };
        view.m_Register = [this](QWidget* editor, bool rich,
                                 QtInPlaceEditorHost::KeyForwarding forward) {
            m_Registered = editor;
            m_bRegisteredRich = rich;
            m_Forward = std::move(forward);
        };
        view.m_Unregister = [this](bool rich) { m_Unregistered.push_back(rich); };
        view.m_Refocus = [this] { ++m_nRefocused; };
        view.m_Surroundings.m_ToPage = [](const QPoint& point) { return point + QPoint(100, 50); };
        view.m_Surroundings.m_ShowMenu = [this](const std::vector<PopupMenuItem>& items,
                                                const QPoint& point) {
            m_Shown.push_back({items.front().m_Text, point});
        };
        view.m_Surroundings.m_ShowPageMenu = [this](const QPoint& point,
                                                    Qt::KeyboardModifiers modifiers) {
            m_PageMenus.push_back({point, modifiers});
        };
        return view;
    }
    std::unique_ptr<InPlaceEditor> Open(bool rich, Platform::InPlaceEditorClient* client,
                                        int32_t justify = 0)
    {
        Platform::InPlaceEditorSpec spec;
        spec.m_nJustify = justify;
        spec.m_Rect = {110, 60, 210, 80};
        spec.m_Font.height = 14;
        return rich ? m_Host.CreateRichEditor(spec, client) : m_Host.CreateLineEditor(spec, client);
    }
    static QWidget* WidgetOf(InPlaceEditor* editor)
    {
        return static_cast<Platform::QtInPlaceEditor*>(editor)->GetWidget();
    }
    static void RightClick(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent press(QEvent::MouseButtonPress, local, widget->mapToGlobal(local),
                          Qt::RightButton, Qt::RightButton, modifiers);
        QApplication::sendEvent(widget, &press);
    }

    static void DoubleClick(QWidget* widget, QPoint local)
    {
        QMouseEvent click(QEvent::MouseButtonDblClick, local, widget->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &click);
    }

    struct Shown {
        std::string text;
        QPoint point;
    };
    struct PageMenu {
        QPoint point;
        Qt::KeyboardModifiers modifiers;
    };
    std::unique_ptr<QWidget> m_pSurface = std::make_unique<QWidget>();
    QtInPlaceEditorHost m_Host{Links()};
    QWidget* m_Registered = nullptr;
    bool m_bRegisteredRich = false;
    QtInPlaceEditorHost::KeyForwarding m_Forward;
    std::vector<bool> m_Unregistered;
    int m_nRefocused = 0;
    std::vector<Shown> m_Shown;
    std::vector<PageMenu> m_PageMenus;
};

}  // namespace

// Without the view's client area no editor opens, and nothing is registered: the owner keeps
// its edit pending.
TEST_F(QtInPlaceEditorHostTest, NoSurfaceNoEditor)
{
    m_pSurface.reset();
    MenuClient client;
    EXPECT_EQ(Open(true, &client), nullptr);
    EXPECT_EQ(Open(false, &client), nullptr);
    EXPECT_EQ(m_Registered, nullptr);
}

// Each kind lies in the surface over the page rectangle moved by the view's scrolling, is
// registered with the key routing as its kind while it is open, hands the routed keys to its
// owner, and on closing ends its registration and gives the keyboard back; a key routed after
// the widget is gone reaches nobody.
TEST_F(QtInPlaceEditorHostTest, EditorsRegisterWhileOpenAndHandRoutedKeysToTheirOwner)
{
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich" : "line");
        m_Unregistered.clear();
        m_nRefocused = 0;
        MenuClient client;
        std::unique_ptr<InPlaceEditor> editor = Open(rich, &client);
        ASSERT_NE(editor, nullptr);
        QWidget* widget = WidgetOf(editor.get());
        EXPECT_EQ(widget->parentWidget(), m_pSurface.get());
        EXPECT_EQ(widget->geometry().topLeft(), QPoint(10, 10));
        EXPECT_EQ(widget->width(), 100);
        EXPECT_EQ(m_Registered, widget);
        EXPECT_EQ(m_bRegisteredRich, rich);

        m_Forward(27);
        EXPECT_EQ(client.m_Keys, std::vector<int32_t>{27});
        EXPECT_TRUE(m_Unregistered.empty());

        editor.reset();
        EXPECT_EQ(m_Unregistered, std::vector<bool>{rich});
        EXPECT_EQ(m_nRefocused, 1);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Forward(13);
        EXPECT_EQ(client.m_Keys, std::vector<int32_t>{27});
    }
}

// A right click asks the owner at the page point; the owner's menu shows there. When the owner
// has none, the single-line editor shows the page's menu with the modifiers held, and the
// rich-text editor shows nothing.
TEST_F(QtInPlaceEditorHostTest, ARightClickShowsTheOwnersMenuOrElseTheLineEditorsPageMenu)
{
    const struct {
        bool rich;
        bool ownerHasMenu;
        int shown;
        int pageMenus;
    } cases[] = {
        {false, true, 1, 0},
        {false, false, 0, 1},
        {true, true, 1, 0},
        {true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rich " << c.rich << ", owner menu " << c.ownerHasMenu);
        m_Shown.clear();
        m_PageMenus.clear();
        MenuClient client;
        if (c.ownerHasMenu)
            client.m_Menu = {{"Cell Options...", 4242}};
        std::unique_ptr<InPlaceEditor> editor = Open(c.rich, &client);
        ASSERT_NE(editor, nullptr);
        QWidget* widget = WidgetOf(editor.get());
        QWidget* target =
            c.rich ? static_cast<Platform::QtRichEditor*>(widget)->viewport() : widget;
        const QPoint local(5, 4);
        // The editors map the event's point as their own (the rich editor's from its viewport).
        const QPoint page = widget->mapToParent(local) + QPoint(100, 50);
        RightClick(target, local, Qt::ShiftModifier);

        EXPECT_EQ(client.m_Asked, (std::vector<std::vector<int32_t>>{{page.x(), page.y()}}));
        ASSERT_EQ(static_cast<int>(m_Shown.size()), c.shown);
        if (c.shown == 1) {
            EXPECT_EQ(m_Shown[0].text, "Cell Options...");
            EXPECT_EQ(m_Shown[0].point, page);
        }
        ASSERT_EQ(static_cast<int>(m_PageMenus.size()), c.pageMenus);
        if (c.pageMenus == 1) {
            EXPECT_EQ(m_PageMenus[0].point, page);
            EXPECT_EQ(m_PageMenus[0].modifiers, Qt::ShiftModifier);
        }
    }
}

// A double click on the single-line editor's text selects a word there; one beside the text
// goes to the owner. The text stands where the editor's alignment puts it: at the right of a
// right-aligned cell, the blank at its left is beside the text.
TEST_F(QtInPlaceEditorHostTest, ADoubleClickBesideTheLineEditorsTextGoesToItsOwner)
{
    const struct {
        int32_t justify;
        int onText;  // x in the editor, over the text
        int beside;  // x in the editor, in the blank
    } cases[] = {
        {0, 6, 90},
        {1, 50, 6},
        {2, 94, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "justify " << c.justify);
        MenuClient client;
        std::unique_ptr<InPlaceEditor> editor = Open(false, &client, c.justify);
        ASSERT_NE(editor, nullptr);
        auto* widget = static_cast<Platform::QtLineEditor*>(WidgetOf(editor.get()));
        widget->setText(QStringLiteral("8"));
        const int y = widget->height() / 2;
        DoubleClick(widget, QPoint(c.onText, y));
        EXPECT_TRUE(client.m_DoubleClicks.empty());
        DoubleClick(widget, QPoint(c.beside, y));
        const QPoint page = widget->mapToParent(QPoint(c.beside, y)) + QPoint(100, 50);
        EXPECT_EQ(client.m_DoubleClicks, (std::vector<std::vector<int32_t>>{{page.x(), page.y()}}));
    }
}

// The single-line editor knows the desktop's Undo and Redo keys by itself, and the program's
// own further keys only through the test it is handed.
TEST(QtLineEditor, TakesTheProgramsUndoKeysOnlyWhenTold)
{
    using History = Platform::QtLineEditor::HistoryKey;
    const QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    const QKeyEvent ctrlShiftU(QEvent::KeyPress, Qt::Key_U,
                               Qt::ControlModifier | Qt::ShiftModifier);
    const QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    Platform::QtLineEditor editor;
    EXPECT_EQ(editor.HistoryKeyOf(&ctrlZ), History::kUndo);
    EXPECT_EQ(editor.HistoryKeyOf(&ctrlShiftU), History::kNone);

    Platform::QtEditorSurroundings told;
    told.m_IsUndoKey = [](const QKeySequence& keys) {
        return keys == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U);
    };
    told.m_IsRedoKey = [](const QKeySequence& keys) {
        return keys == QKeySequence(Qt::CTRL | Qt::Key_A);
    };
    editor.SetSurroundings(told);
    EXPECT_EQ(editor.HistoryKeyOf(&ctrlZ), History::kUndo);
    EXPECT_EQ(editor.HistoryKeyOf(&ctrlShiftU), History::kUndo);
    EXPECT_EQ(editor.HistoryKeyOf(&plain), History::kNone);
}
