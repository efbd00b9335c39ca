/*
 * Edits plain text in a box laid over a page, growing with its contents up to a maximum rectangle.
 * Keys, clicks and selection changes are reported to the owner, which can supply a context menu or
 * take over a double click. The surroundings' callbacks turn points into page coordinates, show
 * menus and repaint the page. Owner and callbacks may each be unset, so they are tested before
 * use.
 */
#include "Platform/Qt/QtRichEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Qt/QtLineEditor.h"

namespace Platform {

QtRichEditor::QtRichEditor(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Pasted or dropped text loses its formatting.
    setAcceptRichText(false);
    // Tab goes into the text instead of moving the focus, which is why ChangesText counts it.
    setTabChangesFocus(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    document()->setDocumentMargin(1);
    // Typing, deleting and rewrapping all reach GrowToContents through this signal, so the edit
    // code need not call it.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { GrowToContents(); });
    // A caret moved without a selection raises only the first signal, while extending a selection
    // can raise both, so the owner may hear the same range twice.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { ReportSelection(); });
}

QtRichEditor::~QtRichEditor() = default;

void QtRichEditor::SetSurroundings(QtEditorSurroundings surroundings)
{
    m_Surroundings = std::move(surroundings);
}

void QtRichEditor::ForwardKey(int virtualKey)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnEditorKey(virtualKey);
}

// The whole rectangle is applied first so that the text wraps to its width; the height measured
// afterwards depends on that.
void QtRichEditor::SetMaximumRect(const QRect& rect)
{
    m_MaximumRect = rect;
    setGeometry(rect);
    GrowToContents();
}

void QtRichEditor::SetJustification(int32_t justify)
{
    // Starting from the current option keeps its other settings, such as the wrap mode. Values
    // other than 1 and 2 align left.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(justify == 1   ? Qt::AlignHCenter
                        : justify == 2 ? Qt::AlignRight
                                       : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void QtRichEditor::SetColors(const QColor& text, const QColor& background)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, background);
    colors.setColor(QPalette::Text, text);
    setPalette(colors);
    viewport()->setAutoFillBackground(true);
}

// ---- Growing ----

void QtRichEditor::GrowToContents()
{
    // Until SetMaximumRect has given a rectangle, the geometry is left alone.
    if (m_MaximumRect.isEmpty())
        return;
    // Rounded up so the last line is not cut: a height of 40.2 gives 41 with no frame. Under a
    // maximum of 100 the box becomes 41 high, while text needing 130 gets the full 100.
    const int wanted = static_cast<int>(std::ceil(document()->size().height())) + 2 * frameWidth();
    if (wanted <= m_MaximumRect.height()) {
        // Only the height follows the text, so it also shrinks after a deletion; a fixed width
        // keeps the lines from rewrapping.
        setGeometry(m_MaximumRect.left(), m_MaximumRect.top(), m_MaximumRect.width(), wanted);
        return;
    }
    if (geometry() != m_MaximumRect)
        setGeometry(m_MaximumRect);
    // The text runs past the box: the page shows what lies under the part not covered.
    if (m_Surroundings.m_RepaintPage)
        m_Surroundings.m_RepaintPage();
}

// ---- Reports to the owner ----

void QtRichEditor::ReportSelection()
{
    if (m_pOwner == nullptr)
        return;
    int32_t start = 0;
    int32_t end = 0;
    m_Document.GetSelection(&start, &end);
    m_pOwner->OnEditorSelectionChanged(start, end);
}

// Goes from the editor to its parent and from there to the page; without a callback the parent's
// coordinates are returned.
QPoint QtRichEditor::ToPagePoint(const QPoint& local) const
{
    const QPoint inParent = mapToParent(local);
    return m_Surroundings.m_ToPage ? m_Surroundings.m_ToPage(inParent) : inParent;
}

// Tells which keys may change the text; keyPressEvent compares the text afterwards to learn
// whether one did.
bool QtRichEditor::ChangesText(const QKeyEvent* event)
{
    // These count whatever the modifiers, so Ctrl+Backspace, which deletes a word, is included.
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return true;
    default: break;
    }
    const QString text = event->text();
    // Shift+A counts as typing; Ctrl or Alt with a letter does not.
    return !text.isEmpty() && text.front().isPrint() &&
           (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}

// The editing commands the program's menus carry out, so that they can be undone.
bool QtRichEditor::IsCommandKey(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
           event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll);
}

// Qt sends ShortcutOverride before trying shortcuts, and a widget that accepts it receives the key
// itself. QTextEdit would accept keys such as Copy and Paste, so it must not see them here.
bool QtRichEditor::event(QEvent* event)
{
    // The command keys are left to the menus' shortcuts.
    if (event->type() == QEvent::ShortcutOverride && IsCommandKey(static_cast<QKeyEvent*>(event)))
        return false;
    return QTextEdit::event(event);
}

void QtRichEditor::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+H types the Backspace character, which the editor takes as Backspace.
    if (QtLineEditor::IsBackspaceCharacter(event)) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        // Passing through this method again, not straight to QTextEdit, lets the owner hear of the
        // deletion as with a real Backspace.
        keyPressEvent(&backspace);
        event->accept();
        return;
    }
    if (IsCommandKey(event)) {
        event->ignore();
        return;
    }
    if (!ChangesText(event) || m_pOwner == nullptr) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Backspace at the start of the text changes nothing; the owner then gets
    // OnEditorBeforeCharacter but no OnEditorCharacterTyped.
    const QString before = toPlainText();
    m_pOwner->OnEditorBeforeCharacter();
    QTextEdit::keyPressEvent(event);
    // Handling the key can call the owner through ReportSelection, so the pointer is tested
    // afresh.
    if (m_pOwner != nullptr && toPlainText() != before)
        m_pOwner->OnEditorCharacterTyped();
}

void QtRichEditor::mousePressEvent(QMouseEvent* event)
{
    // A right click never reaches QTextEdit, so the caret and selection stay as they were while
    // the menu is built.
    if (event->button() == Qt::RightButton) {
        const QPoint page = ToPagePoint(event->position().toPoint());
        if (m_pOwner != nullptr) {
            const std::vector<PopupMenuItem> menu =
                m_pOwner->OnEditorContextMenu(page.x(), page.y());
            if (!menu.empty() && m_Surroundings.m_ShowMenu)
                m_Surroundings.m_ShowMenu(menu, page);
        }
        event->accept();
        return;
    }
    // The owner hears of the press before QTextEdit moves the caret.
    if (event->button() == Qt::LeftButton && m_pOwner != nullptr)
        m_pOwner->OnEditorButtonDown();
    QTextEdit::mousePressEvent(event);
}

void QtRichEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint page = ToPagePoint(event->position().toPoint());
    // True from the owner means it has dealt with the double click; otherwise QTextEdit selects
    // the word.
    if (m_pOwner != nullptr && m_pOwner->OnEditorDoubleClick(page.x(), page.y())) {
        event->accept();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

// Accepting without calling QTextEdit keeps its standard menu from opening too and the event from
// passing to the parent.
void QtRichEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // The owner's menu opened on the button press.
    event->accept();
}

}  // namespace Platform
