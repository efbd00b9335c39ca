/*
 * Wraps one editor widget, rich or single-line, that the view may delete at any time. Each
 * constructor fills one of two guarded pointers, which Qt clears when the widget dies, so every
 * method looks the widget up afresh and does nothing, or falls back, once it has gone.
 */
#include "Platform/Qt/QtInPlaceEditor.h"

#include <utility>

#include "Platform/Qt/QtCanvas.h"

namespace Platform {

QtInPlaceEditor::QtInPlaceEditor(QtRichEditor* editor, Placement placement)
    : m_pRichEdit(editor), m_Placement(std::move(placement))
{}

QtInPlaceEditor::QtInPlaceEditor(QtLineEditor* editor, Placement placement)
    : m_pLineEdit(editor), m_Placement(std::move(placement))
{}

QtInPlaceEditor::~QtInPlaceEditor()
{
    if (GetWidget() != nullptr && m_Placement.m_Unregister)
        m_Placement.m_Unregister();
    // The widget lives on until deleteLater takes effect, so it is cut off from its owner now.
    if (m_pRichEdit != nullptr)
        m_pRichEdit->SetOwner(nullptr);
    if (m_pLineEdit != nullptr)
        m_pLineEdit->SetOwner(nullptr);
    if (QWidget* widget = GetWidget()) {
        widget->hide();
        widget->deleteLater();
    }
    // Runs even when the widget has gone, and after the hide, because hiding a focused widget
    // makes Qt move the focus itself.
    if (m_Placement.m_Refocus)
        m_Placement.m_Refocus();
}

QWidget* QtInPlaceEditor::GetWidget() const
{
    if (m_pRichEdit != nullptr)
        return m_pRichEdit;
    return m_pLineEdit;
}

void QtInPlaceEditor::Show(bool visible)
{
    if (QWidget* widget = GetWidget())
        widget->setVisible(visible);
}

bool QtInPlaceEditor::IsVisible() const
{
    const QWidget* widget = GetWidget();
    return widget != nullptr && widget->isVisible();
}

void QtInPlaceEditor::SetFocus()
{
    if (QWidget* widget = GetWidget())
        widget->setFocus(Qt::OtherFocusReason);
}

QRect QtInPlaceEditor::ToClientRect(const CanvasRect& rect) const
{
    // QRect's corner form includes its last pixel, while right and bottom lie just past the edge:
    // left 10 and right 110 give 10 to 109, a width of 100.
    const QRect page(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    return m_Placement.m_ToClient ? m_Placement.m_ToClient(page) : page;
}

void QtInPlaceEditor::SetRect(const CanvasRect& rect)
{
    if (m_pRichEdit != nullptr)
        m_pRichEdit->SetMaximumRect(ToClientRect(rect));
    else if (m_pLineEdit != nullptr)
        m_pLineEdit->setGeometry(ToClientRect(rect));
}

void QtInPlaceEditor::SetFont(const CanvasFont& font)
{
    QWidget* widget = GetWidget();
    if (widget == nullptr)
        return;
    const QFont shown = ToQFont(font, nullptr, true);
    widget->setFont(shown);
    if (m_pRichEdit != nullptr)
        m_pRichEdit->document()->setDefaultFont(shown);
}

TextDocument& QtInPlaceEditor::GetDocument()
{
    if (m_pRichEdit != nullptr)
        return m_pRichEdit->GetTextDocument();
    if (m_pLineEdit != nullptr)
        return *m_pLineEdit;
    // Keeps the returned reference valid without a widget; callers should ask again rather than
    // hold an earlier reference, which may belong to a deleted widget.
    return m_Gone;
}

}  // namespace Platform
