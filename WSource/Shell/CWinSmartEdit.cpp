/*
 * Edits one line of text in place on a page and shares keys and mouse with an owner and a view,
 * either of which may be null. Keys pass through event first, which settles Undo, Redo and Tab
 * before Qt acts on them, and then through keyPressEvent, which gives the owner the arrows that
 * would leave the text. Right clicks, and double clicks beside the text, go to the owner in page
 * coordinates before the page or QLineEdit gets them. Positions given and taken by the selection
 * methods are character indices, converted to and from the UTF-16 indices of QLineEdit.
 */
#include "WSource/Shell/CWinSmartEdit.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GInPlaceEditorClient.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Document/GPage.h"
#include "Platform/Qt/QtTextDocument.h"
#include "WSource/Shell/CWinAccelerators.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinPopupMenuShower.h"

namespace {

// The key numbers the owner receives. None is 0, which KeyForOwner uses for a key the editor
// keeps.
constexpr int kVirtualKeyTab = 9;
constexpr int kVirtualKeyLeft = 37;
constexpr int kVirtualKeyUp = 38;
constexpr int kVirtualKeyRight = 39;
constexpr int kVirtualKeyDown = 40;
constexpr int32_t kUndoCommand = 1966;
constexpr int32_t kRedoCommand = 1986;

// Asks the program's accelerator table, so that Undo and Redo keys which are not among Qt's
// standard ones are known too.
bool IsKeyOfCommand(const QKeySequence& pressed, int32_t commandID)
{
    for (const CWinAccelerator& accelerator : CWinAccelerators::GetAll())
        if (accelerator.m_nCommandID == commandID && accelerator.m_Keys.contains(pressed))
            return true;
    return false;
}

// One line: a line break shows as a blank.
QString OneLine(const std::string& text)
{
    QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The pair goes first: "a\r\nb" becomes "a b", where replacing the single characters first
    // would leave two blanks.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

}  // namespace

CWinSmartEdit::CWinSmartEdit(QWidget* parent) : QLineEdit(parent) {}

CWinSmartEdit::~CWinSmartEdit() = default;

void CWinSmartEdit::ForwardKey(int virtualKey)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnEditorKey(virtualKey);
}

// ---- The text ----

void CWinSmartEdit::SetText(const std::string& text)
{
    setText(OneLine(text));
    end(false);
}

std::string CWinSmartEdit::GetText() const { return text().toStdString(); }

int32_t CWinSmartEdit::GetLength() const
{
    // The UTF-16 size is converted as if it were a position, so the result compares directly with
    // what GetSelection gives.
    return Platform::CharacterIndexOf(text(), static_cast<int>(text().size()));
}

void CWinSmartEdit::SetSelection(int32_t start, int32_t end)
{
    // A negative start drops the selection and leaves the cursor at its end: with 2 to 5 selected
    // it goes to 5, and with nothing selected it stays. The selection must be read before
    // deselect, or its end is lost.
    if (start < 0) {
        int32_t from = 0;
        int32_t to = 0;
        GetSelection(&from, &to);
        deselect();
        setCursorPosition(Platform::Utf16IndexOf(text(), to));
        return;
    }
    const Range range = SelectionRange(start, end, GetLength());
    const int from = Platform::Utf16IndexOf(text(), range.from);
    const int to = Platform::Utf16IndexOf(text(), range.to);
    if (from == to) {
        deselect();
        setCursorPosition(from);
    } else {
        // QLineEdit takes a start and a length, not an end: 2 to 5 becomes 2 and 3.
        setSelection(from, to - from);
    }
}

void CWinSmartEdit::GetSelection(int32_t* start, int32_t* end) const
{
    // Without a selection QLineEdit reports no usable start, so the cursor serves as both ends of
    // an empty range.
    if (!hasSelectedText()) {
        *start = *end = Platform::CharacterIndexOf(text(), cursorPosition());
        return;
    }
    *start = Platform::CharacterIndexOf(text(), selectionStart());
    *end = Platform::CharacterIndexOf(text(), selectionEnd());
}

std::string CWinSmartEdit::GetSelectedText() const { return selectedText().toStdString(); }

void CWinSmartEdit::ReplaceSelection(const std::string& text) { insert(OneLine(text)); }

void CWinSmartEdit::ClearSelection()
{
    // With nothing selected, del would remove the character after the cursor.
    if (hasSelectedText())
        del();
}

// ---- Keys ----

int CWinSmartEdit::KeyForOwner(const QKeyEvent* event) const
{
    // Left and Right go to the owner only at the edge of the text. In "abc" with the cursor at 3,
    // Right gives 39; at 2 it gives 0 and moves the cursor. A selection counts by its ends, so
    // Left with 0 to 2 selected leaves the editor as well.
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(&start, &end);
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kVirtualKeyTab;
    case Qt::Key_Up: return kVirtualKeyUp;
    case Qt::Key_Down: return kVirtualKeyDown;
    case Qt::Key_Left: return start == 0 ? kVirtualKeyLeft : 0;
    case Qt::Key_Right: return end >= GetLength() ? kVirtualKeyRight : 0;
    default: return 0;
    }
}

bool CWinSmartEdit::IsBackspaceCharacter(const QKeyEvent* event)
{
    // The modifiers must be Control alone; with Shift or Alt added the key is an ordinary one.
    return event->key() == Qt::Key_H && event->modifiers() == Qt::ControlModifier;
}

CWinSmartEdit::HistoryKey CWinSmartEdit::HistoryKeyOf(const QKeyEvent* event)
{
    // The keypad flag is taken off, because a key sequence that carries it would not equal the
    // same key in the table.
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    if (event->matches(QKeySequence::Undo) || IsKeyOfCommand(pressed, kUndoCommand))
        return HistoryKey::kUndo;
    if (event->matches(QKeySequence::Redo) || IsKeyOfCommand(pressed, kRedoCommand))
        return HistoryKey::kRedo;
    return HistoryKey::kNone;
}

bool CWinSmartEdit::HasOwnHistory(HistoryKey key) const
{
    return (key == HistoryKey::kUndo && isUndoAvailable()) ||
           (key == HistoryKey::kRedo && isRedoAvailable());
}

bool CWinSmartEdit::event(QEvent* event)
{
    // An Undo or Redo key with nothing of the editor's own to undo or redo is left to the
    // program's shortcut, which ends the edit and undoes the document's last step.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key here as a key press; ignoring it lets
        // the shortcut run. QLineEdit is not asked, since it could accept the key with an empty
        // history.
        auto* key = static_cast<QKeyEvent*>(event);
        const HistoryKey history = HistoryKeyOf(key);
        if (history != HistoryKey::kNone) {
            key->setAccepted(HasOwnHistory(history));
            return true;
        }
    }
    // Tab would move the focus before the key reaches keyPressEvent.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            ForwardKey(kVirtualKeyTab);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CWinSmartEdit::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+H types the Backspace character, which an edit field takes as Backspace.
    if (IsBackspaceCharacter(event)) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QLineEdit::keyPressEvent(&backspace);
        event->accept();
        return;
    }
    // Here only when the editor has its own typing to undo or redo, or when the program has
    // nothing to undo or redo either: the key never types its control character.
    if (const HistoryKey history = HistoryKeyOf(event); history != HistoryKey::kNone) {
        if (history == HistoryKey::kUndo && isUndoAvailable())
            undo();
        else if (history == HistoryKey::kRedo && isRedoAvailable())
            redo();
        event->accept();
        return;
    }
    if (const int virtualKey = KeyForOwner(event)) {
        ForwardKey(virtualKey);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- Mouse ----

QPoint CWinSmartEdit::ToPagePoint(const QPoint& local) const
{
    // The parent's coordinates are taken as the view's client coordinates, so the editor has to be
    // a direct child of the view. Without a view they are returned unconverted.
    const QPoint inParent = mapToParent(local);
    return m_pView != nullptr ? m_pView->ClientToLogical(inParent) : inParent;
}

// Only x is compared, as there is one line. With the area starting at 2 and a text 100 pixels
// wide, 2 to 106 counts as on the text.
bool CWinSmartEdit::IsOnText(const QPoint& local) const
{
    const QRect area = contentsRect();
    const int width = QFontMetrics(font()).horizontalAdvance(text());
    return local.x() >= area.left() && local.x() <= area.left() + width + 4;
}

void CWinSmartEdit::OpenPageMenu(const QMouseEvent* event)
{
    GApplicationBrain* brain = GetApplicationBrain();
    GPage* page = brain != nullptr ? brain->GetCurrentPage() : nullptr;
    if (m_pView == nullptr || page == nullptr)
        return;
    const QPoint point = ToPagePoint(event->position().toPoint());
    GMouseEvent mouse;
    mouse.m_bShift = (event->modifiers() & Qt::ShiftModifier) != 0;
    mouse.m_bControl = (event->modifiers() & Qt::ControlModifier) != 0;
    mouse.m_nX = point.x();
    mouse.m_nY = point.y();
    // The page becomes the current target, and then its own sub-target, before the click is sent,
    // so that the click finds the page selected and not the object being edited.
    SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
    page->SetCurrentSubTarget(page->GetTypeAndID());
    m_pView->SendContextClick(&mouse);
}

void CWinSmartEdit::mousePressEvent(QMouseEvent* event)
{
    // The right button is kept from QLineEdit, so the cursor and selection stay as they were. The
    // owner's menu comes first; an empty one, or no owner, leads to the page's menu.
    if (event->button() != Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint page = ToPagePoint(event->position().toPoint());
    if (m_pOwner != nullptr) {
        const std::vector<GPopupMenuItem> menu = m_pOwner->OnEditorContextMenu(page.x(), page.y());
        if (!menu.empty()) {
            CWinPopupMenuShower::ShowIfAny(menu, page.x(), page.y());
            return;
        }
    }
    OpenPageMenu(event);
}

void CWinSmartEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    const QPoint page = ToPagePoint(local);
    // On the text the owner is not asked and QLineEdit selects the word. Beside it the owner may
    // take the click; when it returns false, QLineEdit still gets it.
    if (!IsOnText(local) && m_pOwner != nullptr &&
        m_pOwner->OnEditorDoubleClick(page.x(), page.y())) {
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void CWinSmartEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The page's or the owner's menu opened on the button press.
    event->accept();
}
