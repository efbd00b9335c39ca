#include "WSource/Shell/CWinSmartIconButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

CWinSmartIconButton::CWinSmartIconButton(QWidget* parent) : QAbstractButton(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    m_Tip.Create(this, kTipTimerID);
}

void CWinSmartIconButton::mouseMoveEvent(QMouseEvent* event)
{
    for (CWinSmartIconButton* other : m_Group)
        if (other != this && other != nullptr)
            other->m_Tip.Hide();
    m_Tip.Show(m_strTip, this);
    QAbstractButton::mouseMoveEvent(event);
}

void CWinSmartIconButton::paintEvent(QPaintEvent*)
{
    // A raised push button with the icon centred, pressed while held.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.icon = icon();
    option.iconSize = iconSize();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    // The button alone: without this the style also draws a menu arrow over the icon.
    option.subControls = QStyle::SC_ToolButton;
    option.features = QStyleOptionToolButton::None;
    option.rect = rect();
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
