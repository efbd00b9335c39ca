// An open in-place editor as the core holds it: the editor widget over the view (a rich-text
// CWinSmartRichEdit or a single-line CWinSmartEdit), its text, and its registration with the
// application's key routing. Destroying it unregisters the widget and deletes it once the
// event being handled is over (an editor may be closed from its own key or mouse handler). When
// the widget has gone with the view, the text reads empty.
#pragma once

#include <QPointer>

#include "GSource/Core/GInPlaceEditor.h"
#include "Platform/Qt/QtTextDocument.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinSmartEdit.h"
#include "WSource/Shell/CWinSmartRichEdit.h"

class CWinInPlaceEditor final : public GInPlaceEditor {
public:
    CWinInPlaceEditor(CWinChildView* view, CWinSmartRichEdit* editor);
    CWinInPlaceEditor(CWinChildView* view, CWinSmartEdit* editor);
    ~CWinInPlaceEditor() override;
    CWinInPlaceEditor(const CWinInPlaceEditor&) = delete;
    CWinInPlaceEditor& operator=(const CWinInPlaceEditor&) = delete;

    bool IsAlive() const override { return GetWidget() != nullptr; }
    void Show(bool visible) override;
    bool IsVisible() const override;
    void SetFocus() override;
    void SetRect(const GRect& rect) override;
    void SetFont(const Platform::CanvasFont& font) override;
    Platform::TextDocument& GetDocument() override;

    QWidget* GetWidget() const;
    // The rectangle in page pixels as the view's client pixels.
    QRect ToClientRect(const GRect& rect) const;

private:
    QPointer<CWinChildView> m_pView;
    QPointer<CWinSmartRichEdit> m_pRichEdit;
    QPointer<CWinSmartEdit> m_pLineEdit;
    Platform::QtTextDocument m_Gone;
};
