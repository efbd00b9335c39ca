// The text behind an in-place editor on a QTextDocument. Made without an editor it owns its
// document and selection and needs no window (tests, measuring); made on a QTextEdit it works on
// that editor's document and cursor, so what it does the user sees. The document's own undo is
// off: the program records its own undo steps.
#pragma once

#include <QPointer>
#include <QTextCursor>

#include <memory>

#include "Platform/TextDocument.h"

class QString;
class QTextDocument;
class QTextEdit;

namespace Platform {

// Between positions in a QString (UTF-16 units) and character positions (code points), for
// the editors that count in characters.
int32_t CharacterIndexOf(const QString& text, int position);
int Utf16IndexOf(const QString& text, int32_t character);

class QtTextDocument final : public TextDocument {
public:
    QtTextDocument();
    // Works on the editor's document and cursor; the editor stays the caller's. Once the editor
    // is gone the document reads empty.
    explicit QtTextDocument(QTextEdit* editor);
    ~QtTextDocument() override;
    QtTextDocument(const QtTextDocument&) = delete;
    QtTextDocument& operator=(const QtTextDocument&) = delete;

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    int32_t GetLength() const override;
    void SetSelection(int32_t start, int32_t end) override;
    void GetSelection(int32_t* start, int32_t* end) const override;
    std::string GetSelectedText() const override;
    void ReplaceSelection(const std::string& text) override;
    void ClearSelection() override;

    QTextDocument* GetQTextDocument() const;

private:
    QTextCursor GetCursor() const;
    void SetCursor(const QTextCursor& cursor);
    // Between the document's positions (UTF-16 units of its plain text, a block break one) and
    // character positions.
    int32_t ToCharacter(int position) const;
    int ToPosition(int32_t character) const;

    std::unique_ptr<QTextDocument> m_pOwnDocument;
    QTextCursor m_OwnCursor;
    QPointer<QTextEdit> m_pEditor;
    bool m_bOnEditor = false;
};

}  // namespace Platform
