// QtRichEditor: the editor laid over a text box while its text is typed. It reports every
// keystroke that changes the text (before, for the undo step, and after, for the new text),
// every selection change, clicks, the double click and the right click to its owner, grows with
// its text inside the rectangle it opened on, and hands Escape to its owner through the
// application's key routing, which calls ForwardKey. Its own undo, paste and cut are off: those
// go through the program's commands so that they can be undone.
#pragma once

#include <QRect>
#include <QTextEdit>

#include <cstdint>

#include "Platform/InPlaceEditorClient.h"
#include "Platform/Qt/QtEditorSurroundings.h"
#include "Platform/Qt/QtTextDocument.h"

namespace Platform {

class QtRichEditor : public QTextEdit {
public:
    explicit QtRichEditor(QWidget* parent = nullptr);
    ~QtRichEditor() override;

    // The object being edited (not owned); null for none.
    void SetOwner(InPlaceEditorClient* owner) { m_pOwner = owner; }
    InPlaceEditorClient* GetOwner() const { return m_pOwner; }
    void SetSurroundings(QtEditorSurroundings surroundings);
    // Hands the key (virtual-key code) to the owner.
    void ForwardKey(int virtualKey);

    TextDocument& GetTextDocument() { return m_Document; }
    // Where it opened and how far it may grow, in its parent's pixels; it moves there.
    void SetMaximumRect(const QRect& rect);
    QRect GetMaximumRect() const { return m_MaximumRect; }
    // 0 left, 1 centre, 2 right.
    void SetJustification(int32_t justify);
    void SetColors(const QColor& text, const QColor& background);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Height for the text, at most the maximum rectangle's; the page repaints when the text
    // needs more.
    void GrowToContents();
    void ReportSelection();
    QPoint ToPagePoint(const QPoint& local) const;
    static bool ChangesText(const QKeyEvent* event);
    static bool IsCommandKey(const QKeyEvent* event);

    QtTextDocument m_Document{this};
    InPlaceEditorClient* m_pOwner = nullptr;
    QtEditorSurroundings m_Surroundings;
    QRect m_MaximumRect;
};

}  // namespace Platform
