/*
 * Tracks the mouse by itself, from press through grab to release, and runs CWinDeltaDlg when the
 * release falls inside. m_nState picks the image and m_bTracking tells whether a press is still
 * open. The base class's mouse handlers are not called, so a click emits no clicked signal.
 */
#include "WSource/Dialogs/CWinDeltaButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "WSource/Dialogs/CWinDeltaDlg.h"
#include "WSource/Shell/CWinImageButton.h"
#include "WSource/Shell/CWinSpinButton.h"

CWinDeltaButton::CWinDeltaButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CWinDeltaButton::SetSpinButtons(CWinSpinButton* up, CWinSpinButton* down)
{
    m_pUp = up;
    m_pDown = down;
}

QSize CWinDeltaButton::sizeHint() const
{
    const QImage image = CWinImageButton::LoadImage(kNormalImage, 1);
    // Without an image the button still gets a usable size, 12 by 20.
    return image.isNull() ? QSize(12, 20) : image.size();
}

void CWinDeltaButton::paintEvent(QPaintEvent*)
{
    const QImage image = CWinImageButton::LoadImage(m_nState == 0 ? kNormalImage : kPressedImage,
                                                    devicePixelRatioF());
    if (image.isNull())
        return;
    // Copied at its own size to the top-left corner, never scaled.
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

void CWinDeltaButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_nState != 0)
        return;
    m_nState = 1;
    m_bTracking = true;
    update();
    grabMouse();
}

void CWinDeltaButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bTracking)
        return;
    // For a button of 12 by 20, the point (11, 19) is inside and (12, 19) is outside.
    m_nState = rect().contains(event->position().toPoint()) ? 1 : 0;
    update();
}

void CWinDeltaButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The grab ends before EditStep, or the button would hold the mouse while the step dialog
    // runs.
    releaseMouse();
    if (m_bTracking && rect().contains(event->position().toPoint()))
        EditStep();
    m_bTracking = false;
    m_nState = 0;
    update();
}

void CWinDeltaButton::EditStep()
{
    if (m_pUp == nullptr || m_pDown == nullptr)
        return;
    CWinDeltaDlg dialog(nullptr);
    dialog.m_bAutomatic = m_pUp->IsAutoStep();
    dialog.m_dDelta = m_pUp->GetStep();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Both buttons get the same setting, even if the down button had another one before.
    for (CWinSpinButton* button : {m_pUp, m_pDown}) {
        button->SetAutoStep(dialog.m_bAutomatic);
        button->SetStep(dialog.m_dDelta);
    }
}
