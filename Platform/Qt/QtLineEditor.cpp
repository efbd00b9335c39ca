#include "Platform/Qt/QtLineEditor.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include <optional>
#include <string>
#include <utility>

#include "Platform/Clipboard.h"
#include "Platform/Qt/QtTextDocument.h"

namespace Platform {

namespace {

constexpr int kVirtualKeyTab = 9;
constexpr int kVirtualKeyLeft = 37;
constexpr int kVirtualKeyUp = 38;
constexpr int kVirtualKeyRight = 39;
constexpr int kVirtualKeyDown = 40;

// One line: a line break shows as a blank.
QString OneLine(const std::string& text)
{
    QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

bool Answers(const std::function<bool(const QKeySequence&)>& test, const QKeySequence& keys)
{
    return test && test(keys);
}

}  // namespace

QtLineEditor::QtLineEditor(QWidget* parent) : QLineEdit(parent) {}

QtLineEditor::~QtLineEditor() = default;

void QtLineEditor::SetSurroundings(QtEditorSurroundings surroundings)
{
    m_Surroundings = std::move(surroundings);
}

void QtLineEditor::ForwardKey(int virtualKey)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnEditorKey(virtualKey);
}

// ---- The text ----

void QtLineEditor::SetText(const std::string& text)
{
    setText(OneLine(text));
    end(false);
}

std::string QtLineEditor::GetText() const { return text().toStdString(); }

int32_t QtLineEditor::GetLength() const
{
    return CharacterIndexOf(text(), static_cast<int>(text().size()));
}

void QtLineEditor::SetSelection(int32_t start, int32_t end)
{
    if (start < 0) {
        int32_t from = 0;
        int32_t to = 0;
        GetSelection(&from, &to);
        deselect();
        setCursorPosition(Utf16IndexOf(text(), to));
        return;
    }
    const Range range = SelectionRange(start, end, GetLength());
    const int from = Utf16IndexOf(text(), range.from);
    const int to = Utf16IndexOf(text(), range.to);
    if (from == to) {
        deselect();
        setCursorPosition(from);
    } else {
        setSelection(from, to - from);
    }
}

void QtLineEditor::GetSelection(int32_t* start, int32_t* end) const
{
    if (!hasSelectedText()) {
        *start = *end = CharacterIndexOf(text(), cursorPosition());
        return;
    }
    *start = CharacterIndexOf(text(), selectionStart());
    *end = CharacterIndexOf(text(), selectionEnd());
}

std::string QtLineEditor::GetSelectedText() const { return selectedText().toStdString(); }

void QtLineEditor::ReplaceSelection(const std::string& text) { insert(OneLine(text)); }

void QtLineEditor::ClearSelection()
{
    if (hasSelectedText())
        del();
}

// ---- Keys ----

int QtLineEditor::KeyForOwner(const QKeyEvent* event) const
{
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

bool QtLineEditor::IsBackspaceCharacter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_H && event->modifiers() == Qt::ControlModifier;
}

QtLineEditor::HistoryKey QtLineEditor::HistoryKeyOf(const QKeyEvent* event) const
{
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    if (event->matches(QKeySequence::Undo) || Answers(m_Surroundings.m_IsUndoKey, pressed))
        return HistoryKey::kUndo;
    if (event->matches(QKeySequence::Redo) || Answers(m_Surroundings.m_IsRedoKey, pressed))
        return HistoryKey::kRedo;
    return HistoryKey::kNone;
}

bool QtLineEditor::HasOwnHistory(HistoryKey key) const
{
    return (key == HistoryKey::kUndo && isUndoAvailable()) ||
           (key == HistoryKey::kRedo && isRedoAvailable());
}

bool QtLineEditor::event(QEvent* event)
{
    // An Undo or Redo key with nothing of the editor's own to undo or redo is left to the
    // program's shortcut, which ends the edit and undoes the document's last step.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const HistoryKey history = HistoryKeyOf(key);
        if (history != HistoryKey::kNone) {
            key->setAccepted(HasOwnHistory(history));
            return true;
        }
        // The editor pastes text only: what else the clipboard holds (page objects, a picture)
        // is left to the program's Paste, which puts it where it fits.
        if (key->matches(QKeySequence::Paste) && !GetClipboard().HasFormat(kClipboardTextFormat)) {
            key->setAccepted(false);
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

void QtLineEditor::keyPressEvent(QKeyEvent* event)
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
    // The owner may refuse a text the cell cannot hold, and says why.
    if (event->matches(QKeySequence::Paste) && m_pOwner != nullptr) {
        const std::optional<std::string> text = GetClipboard().Get(kClipboardTextFormat);
        if (text && !m_pOwner->OnEditorPaste(*text)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---- Mouse ----

QPoint QtLineEditor::ToPagePoint(const QPoint& local) const
{
    const QPoint inParent = mapToParent(local);
    return m_Surroundings.m_ToPage ? m_Surroundings.m_ToPage(inParent) : inParent;
}

bool QtLineEditor::IsOnText(const QPoint& local) const
{
    const QRect area = contentsRect();
    const int width = QFontMetrics(font()).horizontalAdvance(text()) + 4;
    // The text stands where the alignment puts it.
    int left = area.left();
    if (alignment() & Qt::AlignRight)
        left = area.right() - width;
    else if (alignment() & Qt::AlignHCenter)
        left = area.center().x() - width / 2;
    return local.x() >= left && local.x() <= left + width;
}

void QtLineEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint page = ToPagePoint(event->position().toPoint());
    if (m_pOwner != nullptr) {
        const std::vector<PopupMenuItem> menu = m_pOwner->OnEditorContextMenu(page.x(), page.y());
        if (!menu.empty()) {
            if (m_Surroundings.m_ShowMenu)
                m_Surroundings.m_ShowMenu(menu, page);
            return;
        }
    }
    if (m_Surroundings.m_ShowPageMenu)
        m_Surroundings.m_ShowPageMenu(page, event->modifiers());
}

void QtLineEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    const QPoint page = ToPagePoint(local);
    if (!IsOnText(local) && m_pOwner != nullptr &&
        m_pOwner->OnEditorDoubleClick(page.x(), page.y())) {
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void QtLineEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // The page's or the owner's menu opened on the button press.
    event->accept();
}

}  // namespace Platform
