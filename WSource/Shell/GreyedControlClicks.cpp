#include "WSource/Shell/GreyedControlClicks.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

GreyedControlClicks::GreyedControlClicks(QWidget* dialog) : QObject(dialog), m_pDialog(dialog)
{
    // A greyed control gets no click of its own (Qt passes it to the parents), so the click is
    // looked at before any widget sees it.
    QApplication::instance()->installEventFilter(this);
}

bool GreyedControlClicks::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto* clicked = qobject_cast<QWidget*>(watched);
    if (clicked == nullptr || clicked->isEnabled() || clicked->window() != m_pDialog)
        return false;
    // With no field focused, typed characters reach no field; Enter and Escape still answer
    // the dialog.
    if (QWidget* focused = m_pDialog->focusWidget())
        focused->clearFocus();
    return false;
}
