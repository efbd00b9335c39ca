// An open in-place editor as the core holds it: the editor widget over the view (a rich-text
// QtRichEditor or a single-line QtLineEditor), its text, and its registration with the
// application's key routing. Destroying it ends the registration and deletes the widget once
// the event being handled is over (an editor may be closed from its own key or mouse handler),
// then gives the keyboard back to the view. When the widget has gone with the view, the text
// reads empty.
#pragma once

#include <QPointer>
#include <QRect>

#include <functional>

#include "Platform/InPlaceEditor.h"
#include "Platform/Qt/QtLineEditor.h"
#include "Platform/Qt/QtRichEditor.h"
#include "Platform/Qt/QtTextDocument.h"

namespace Platform {

class QtInPlaceEditor final : public InPlaceEditor {
public:
    // What the view hands each editor; each may be empty.
    struct Placement {
        // A page rectangle as client pixels of the widget's parent (the view's scrolling added).
        std::function<QRect(const QRect&)> m_ToClient;
        // Ends the live widget's registration with the application's key routing.
        std::function<void()> m_Unregister;
        // Gives the keyboard back to the view once the widget is hidden.
        std::function<void()> m_Refocus;
    };

    QtInPlaceEditor(QtRichEditor* editor, Placement placement);
    QtInPlaceEditor(QtLineEditor* editor, Placement placement);
    ~QtInPlaceEditor() override;
    QtInPlaceEditor(const QtInPlaceEditor&) = delete;
    QtInPlaceEditor& operator=(const QtInPlaceEditor&) = delete;

    bool IsAlive() const override { return GetWidget() != nullptr; }
    void Show(bool visible) override;
    bool IsVisible() const override;
    void SetFocus() override;
    void SetRect(const CanvasRect& rect) override;
    void SetFont(const CanvasFont& font) override;
    TextDocument& GetDocument() override;

    QWidget* GetWidget() const;
    // The rectangle in page pixels as the client pixels of the widget's parent.
    QRect ToClientRect(const CanvasRect& rect) const;

private:
    QPointer<QtRichEditor> m_pRichEdit;
    QPointer<QtLineEditor> m_pLineEdit;
    Placement m_Placement;
    QtTextDocument m_Gone;
};

}  // namespace Platform
