/*
 * Places a one-line tip under the cursor and counts down to hiding it. Create sets the owner and
 * timer before the first Show. Show reads the cursor, checks the hit window and hands ShowAt the
 * point in the owner's coordinates; ShowAt starts the countdown, then sizes and shows the box.
 * Timer ticks come back through OnControlTimer until the count runs out and Hide stops the timer.
 */
#include "WSource/Shell/CWinToolTipWnd.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor kBoxColor(255, 255, 200);

}  // namespace

CWinToolTipWnd::CWinToolTipWnd()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_Font = QFont(QStringLiteral("Arial"));
    m_Font.setPointSize(9);
    resize(1, 1);
}

CWinToolTipWnd::~CWinToolTipWnd() { CWinControlTimers::Get().KillAll(this); }

void CWinToolTipWnd::Create(QWidget* owner, int timerID)
{
    m_pOwner = owner;
    m_nTimerID = timerID;
    m_nCountdownStart = timerID != 0 ? 2 : 0;
}

bool CWinToolTipWnd::Show(const QString& text, QWidget* hitWindow)
{
    const std::optional<QPoint> cursor = CWinControlTimers::Get().CursorPosition();
    if (!cursor.has_value())
        return false;
    if (hitWindow != nullptr &&
        !QRect(hitWindow->mapToGlobal(QPoint(0, 0)), hitWindow->size()).contains(*cursor))
        return false;
    ShowAt(m_pOwner != nullptr ? m_pOwner->mapFromGlobal(*cursor) : *cursor, text);
    return true;
}

void CWinToolTipWnd::ShowAt(QPoint ownerPoint, const QString& text)
{
    // A resting cursor must not renew the countdown, or repeated calls would keep the tip up. A
    // new text at the same point is ignored as well while the tip is visible.
    if (m_nTimerID != 0 && ownerPoint == m_ptLast && isVisible())
        return;
    m_ptLast = ownerPoint;
    if (m_nTimerID != 0) {
        // A running timer is not restarted, only its count: reset to 2 just before a tick, the tip
        // hides about one second later; just after a tick, about two.
        if (m_nCountdown == 0)
            CWinControlTimers::Get().Start(this, m_nTimerID, kTickMilliseconds);
        m_nCountdown = m_nCountdownStart;
    }
    m_strText = text;
    m_Size = MeasureBox(text);
    int cursorHeight = CWinControlTimers::Get().CursorHeight();
    if (cursorHeight <= 0)
        cursorHeight = kDefaultCursorHeight;
    const QPoint screen = m_pOwner != nullptr ? m_pOwner->mapToGlobal(ownerPoint) : ownerPoint;
    // With a cursor height of 32 the box starts 32 - 12 = 20 pixels below the cursor's point.
    setGeometry(screen.x(), screen.y() + cursorHeight - kCursorOverlap, m_Size.width(),
                m_Size.height());
    show();
    raise();
    update();
}

void CWinToolTipWnd::Hide()
{
    if (m_nTimerID != 0)
        CWinControlTimers::Get().Kill(this, m_nTimerID);
    hide();
    // Zero tells the next ShowAt to start the timer again.
    m_nCountdown = 0;
}

QSize CWinToolTipWnd::MeasureBox(const QString& text) const
{
    const QFontMetrics metrics(m_Font);
    return {metrics.horizontalAdvance(text + QStringLiteral("  ")), metrics.height()};
}

void CWinToolTipWnd::OnControlTimer(int timerID)
{
    if (timerID != m_nTimerID || m_nTimerID == 0)
        return;
    if (--m_nCountdown <= 0)
        Hide();
}

void CWinToolTipWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_Font);
    // The box's outline lies on its last row and column, as a plain rectangle's does.
    painter.fillRect(rect(), kBoxColor);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_strText);
}
