// QtLineEditor: the single-line editor laid over a table cell or a graph's axis label, and the
// rename editor of the data-set list box. It hands Tab, Up and Down, Left at its first character
// and Right at its end to its owner (the owner moves to the next cell or ends the edit; with no
// owner the keys are swallowed); Enter and Escape reach the owner through the application's key
// routing, which calls ForwardKey. Undo and Redo keys undo and redo the editor's own typing;
// when it has none, they are the program's Undo and Redo, which end the edit first. A Paste key
// while the clipboard holds no text is the program's Paste. A right
// click shows the owner's menu, or else the page's menu as if the view had been clicked there;
// a double click beside its text goes to the owner.
#pragma once

#include <QLineEdit>

#include <cstdint>

#include "Platform/InPlaceEditorClient.h"
#include "Platform/Qt/QtEditorSurroundings.h"
#include "Platform/TextDocument.h"

namespace Platform {

class QtLineEditor : public QLineEdit, public TextDocument {
public:
    explicit QtLineEditor(QWidget* parent = nullptr);
    ~QtLineEditor() override;

    // The object being edited (not owned); null for none.
    void SetOwner(InPlaceEditorClient* owner) { m_pOwner = owner; }
    InPlaceEditorClient* GetOwner() const { return m_pOwner; }
    void SetSurroundings(QtEditorSurroundings surroundings);
    // Hands the key (virtual-key code) to the owner.
    void ForwardKey(int virtualKey);
    // Ctrl+H, which types the Backspace character: the editors take it as Backspace.
    static bool IsBackspaceCharacter(const QKeyEvent* event);
    // Whether the key is an Undo or Redo key: the desktop's or one of the program's own.
    enum class HistoryKey {
        kNone,
        kUndo,
        kRedo
    };
    HistoryKey HistoryKeyOf(const QKeyEvent* event) const;

    // ---- The text, counted in characters ----
    void SetText(const std::string& text) override;
    std::string GetText() const override;
    int32_t GetLength() const override;
    void SetSelection(int32_t start, int32_t end) override;
    void GetSelection(int32_t* start, int32_t* end) const override;
    std::string GetSelectedText() const override;
    void ReplaceSelection(const std::string& text) override;
    void ClearSelection() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The virtual-key code handed to the owner for the key, 0 when the editor keeps it.
    int KeyForOwner(const QKeyEvent* event) const;
    // Whether the editor's own typing can be undone (or redone) by the key.
    bool HasOwnHistory(HistoryKey key) const;
    QPoint ToPagePoint(const QPoint& local) const;
    // Where the text lies: a double click there selects a word.
    bool IsOnText(const QPoint& local) const;

    InPlaceEditorClient* m_pOwner = nullptr;
    QtEditorSurroundings m_Surroundings;
};

}  // namespace Platform
