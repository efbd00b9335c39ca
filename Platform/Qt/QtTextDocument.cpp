/*
 * Translates between the program's UTF-8 text, counted in code points, and a QTextDocument, whose
 * positions are UTF-16 units. SetSelection, ReplaceSelection and ClearSelection take a copy of the
 * cursor from GetCursor, change it and hand it back through SetCursor, because changing the copy
 * alone would not move the visible caret. Positions are converted by walking the plain text, so a
 * conversion takes time in proportion to the text's length.
 */
#include "Platform/Qt/QtTextDocument.h"

#include <QString>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace Platform {

namespace {

// The text with every CR LF and lone CR as LF, which the document turns into block breaks.
QString FromText(const std::string& text)
{
    QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The pairs go first: were lone CRs replaced before them, "a\r\nb" would become "a\n\nb", with
    // one break too many.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// Block breaks (and the line and paragraph separators a plain text may hold) as CR LF.
std::string ToText(QString text)
{
    // selectedText() separates blocks with U+2029, toPlainText() with LF; bringing them all to LF
    // first lets one last step write each break as CR LF.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}

}  // namespace

int32_t CharacterIndexOf(const QString& text, int position)
{
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    int32_t characters = 0;
    for (int i = 0; i < position; ++i) {
        // The second half of a surrogate pair is not counted, a lone surrogate is. In "a", a pair
        // and "b", positions 2 and 3 both give 2.
        if (!text[i].isLowSurrogate() || i == 0 || !text[i - 1].isHighSurrogate())
            ++characters;
    }
    return characters;
}

int Utf16IndexOf(const QString& text, int32_t character)
{
    int position = 0;
    for (int32_t counted = 0; counted < character && position < text.size(); ++counted) {
        // Steps over a pair whole, so the result never falls inside one: in "a", a pair and "b",
        // character 2 is at position 3. A negative character gives 0, one beyond the text its end.
        const bool pair = text[position].isHighSurrogate() && position + 1 < text.size() &&
                          text[position + 1].isLowSurrogate();
        position += pair ? 2 : 1;
    }
    return position;
}

QtTextDocument::QtTextDocument() : m_pOwnDocument(std::make_unique<QTextDocument>())
{
    m_pOwnDocument->setUndoRedoEnabled(false);
    m_OwnCursor = QTextCursor(m_pOwnDocument.get());
}

QtTextDocument::QtTextDocument(QTextEdit* editor) : m_pEditor(editor), m_bOnEditor(true)
{
    if (editor != nullptr)
        editor->document()->setUndoRedoEnabled(false);
}

// Defined here, where QTextDocument is a complete type, as the unique_ptr needs to delete it.
QtTextDocument::~QtTextDocument() = default;

QTextDocument* QtTextDocument::GetQTextDocument() const
{
    // The flag, not the pointer, tells the two modes apart: m_pEditor turns null when the editor
    // is destroyed, and there is no own document to fall back on then.
    if (!m_bOnEditor)
        return m_pOwnDocument.get();
    return m_pEditor != nullptr ? m_pEditor->document() : nullptr;
}

QTextCursor QtTextDocument::GetCursor() const
{
    if (!m_bOnEditor)
        return m_OwnCursor;
    // Once the editor is gone this is a null cursor, which callers must test for before using it.
    return m_pEditor != nullptr ? m_pEditor->textCursor() : QTextCursor();
}

void QtTextDocument::SetCursor(const QTextCursor& cursor)
{
    if (!m_bOnEditor)
        m_OwnCursor = cursor;
    else if (m_pEditor != nullptr)
        m_pEditor->setTextCursor(cursor);
}

int32_t QtTextDocument::ToCharacter(int position) const
{
    const QTextDocument* document = GetQTextDocument();
    return document != nullptr ? CharacterIndexOf(document->toPlainText(), position) : 0;
}

int QtTextDocument::ToPosition(int32_t character) const
{
    const QTextDocument* document = GetQTextDocument();
    return document != nullptr ? Utf16IndexOf(document->toPlainText(), character) : 0;
}

void QtTextDocument::SetText(const std::string& text)
{
    QTextDocument* document = GetQTextDocument();
    if (document == nullptr)
        return;
    document->setPlainText(FromText(text));
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    SetCursor(cursor);
}

std::string QtTextDocument::GetText() const
{
    const QTextDocument* document = GetQTextDocument();
    return document != nullptr ? ToText(document->toPlainText()) : std::string();
}

int32_t QtTextDocument::GetLength() const
{
    const QTextDocument* document = GetQTextDocument();
    return document != nullptr ? ToCharacter(static_cast<int>(document->toPlainText().size())) : 0;
}

void QtTextDocument::SetSelection(int32_t start, int32_t end)
{
    QTextCursor cursor = GetCursor();
    if (cursor.isNull())
        return;
    if (start < 0) {
        // The larger of the two is the selection's end even when it was made backwards: anchor 7
        // and position 3 leave the caret at 7.
        cursor.setPosition(std::max(cursor.anchor(), cursor.position()));
        SetCursor(cursor);
        return;
    }
    // With length 5, (0, -1) gives 0 to 5 and (4, 2) gives 2 to 4. The first call below sets the
    // anchor, the second extends from it, so the caret ends at the higher position.
    const Range range = SelectionRange(start, end, GetLength());
    cursor.setPosition(ToPosition(range.from));
    cursor.setPosition(ToPosition(range.to), QTextCursor::KeepAnchor);
    SetCursor(cursor);
}

void QtTextDocument::GetSelection(int32_t* start, int32_t* end) const
{
    const QTextCursor cursor = GetCursor();
    *start = cursor.isNull() ? 0 : ToCharacter(cursor.selectionStart());
    *end = cursor.isNull() ? 0 : ToCharacter(cursor.selectionEnd());
}

std::string QtTextDocument::GetSelectedText() const
{
    const QTextCursor cursor = GetCursor();
    return cursor.isNull() ? std::string() : ToText(cursor.selectedText());
}

void QtTextDocument::ReplaceSelection(const std::string& text)
{
    QTextCursor cursor = GetCursor();
    if (cursor.isNull())
        return;
    // insertText removes a selection before it inserts, and leaves the cursor after the new text.
    cursor.insertText(FromText(text));
    SetCursor(cursor);
}

void QtTextDocument::ClearSelection()
{
    QTextCursor cursor = GetCursor();
    if (cursor.isNull() || !cursor.hasSelection())
        return;
    cursor.removeSelectedText();
    SetCursor(cursor);
}

}  // namespace Platform
