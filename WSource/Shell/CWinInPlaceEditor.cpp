/*
 * Wraps one editor widget, rich-text or single-line, depending on the constructor used; the other
 * pointer stays null. The calls go to whichever widget is still alive, and do nothing once it is
 * gone. The pointers clear themselves when Qt deletes the view or the widget, so each use tests
 * them first.
 */
#include "WSource/Shell/CWinInPlaceEditor.h"

#include "Platform/Qt/QtCanvas.h"
#include "WSource/Shell/CWinTavik.h"

CWinInPlaceEditor::CWinInPlaceEditor(CWinChildView* view, CWinSmartRichEdit* editor)
    : m_pView(view), m_pRichEdit(editor)
{}

CWinInPlaceEditor::CWinInPlaceEditor(CWinChildView* view, CWinSmartEdit* editor)
    : m_pView(view), m_pLineEdit(editor)
{}

CWinInPlaceEditor::~CWinInPlaceEditor()
{
    CWinTavik* application = CWinTavik::GetApp();
    if (m_pRichEdit != nullptr) {
        if (application != nullptr)
            application->ClearActiveRichEdit();
        // The widget outlives this object until its deferred deletion, so it must let go of the
        // owner now, before hiding it can move the focus.
        m_pRichEdit->SetOwner(nullptr);
    }
    if (m_pLineEdit != nullptr) {
        if (application != nullptr)
            application->ClearActiveEdit();
        m_pLineEdit->SetOwner(nullptr);
    }
    if (QWidget* widget = GetWidget()) {
        widget->hide();
        widget->deleteLater();
    }
    // The focus goes back to the page, as the hidden widget can no longer take keys.
    if (m_pView != nullptr)
        m_pView->setFocus();
}

QWidget* CWinInPlaceEditor::GetWidget() const
{
    if (m_pRichEdit != nullptr)
        return m_pRichEdit;
    return m_pLineEdit;
}

void CWinInPlaceEditor::Show(bool visible)
{
    if (QWidget* widget = GetWidget())
        widget->setVisible(visible);
}

bool CWinInPlaceEditor::IsVisible() const
{
    const QWidget* widget = GetWidget();
    return widget != nullptr && widget->isVisible();
}

void CWinInPlaceEditor::SetFocus()
{
    if (QWidget* widget = GetWidget())
        widget->setFocus(Qt::OtherFocusReason);
}

QRect CWinInPlaceEditor::ToClientRect(const GRect& rect) const
{
    // GRect's right and bottom lie just outside, while QRect's corner points are inside: left 10
    // and right 110 become 10 and 109, a width of 100.
    const QRect page(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    return m_pView != nullptr ? m_pView->LogicalToClientRect(page) : page;
}

void CWinInPlaceEditor::SetRect(const GRect& rect)
{
    // The rich-text editor takes the rectangle as its maximum, the single-line editor as its exact
    // geometry.
    if (m_pRichEdit != nullptr)
        m_pRichEdit->SetMaximumRect(ToClientRect(rect));
    else if (m_pLineEdit != nullptr)
        m_pLineEdit->setGeometry(ToClientRect(rect));
}

void CWinInPlaceEditor::SetFont(const Platform::CanvasFont& font)
{
    QWidget* widget = GetWidget();
    if (widget == nullptr)
        return;
    const QFont shown = Platform::ToQFont(font, nullptr, true);
    widget->setFont(shown);
    if (m_pRichEdit != nullptr)
        m_pRichEdit->document()->setDefaultFont(shown);
}

Platform::TextDocument& CWinInPlaceEditor::GetDocument()
{
    if (m_pRichEdit != nullptr)
        return m_pRichEdit->GetTextDocument();
    if (m_pLineEdit != nullptr)
        return *m_pLineEdit;
    // Callers get a reference in every case, so an empty document stands in for the lost widget.
    return m_Gone;
}
