/*
 * Tells a click from a hold with a timer started on the left press. A release stops the timer and
 * goes on to the base button as a click; if the timer fires first, the press is dropped and the
 * menu runs instead. The command chosen there goes to the sink given to SetOwner, and both paths
 * first move the focus to the owner.
 */
#include "WSource/Shell/CWinDelayedPopupButton.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GDocument.h"

namespace {

bool DocumentAutoscalesFromZero()
{
    // Without a brain or a document the answer is false, so the menu checks plain "Autoscale".
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    return document != nullptr && document->GetAutoscaleFromZero();
}

}  // namespace

CWinDelayedPopupButton::CWinDelayedPopupButton(QWidget* parent) : CWinImageButton(parent) {}

// No timer may outlive the button, as it would call back into a destroyed client.
CWinDelayedPopupButton::~CWinDelayedPopupButton() { CWinControlTimers::Get().KillAll(this); }

void CWinDelayedPopupButton::SetOwner(QWidget* owner, CommandSink sink)
{
    m_pOwner = owner;
    m_CommandSink = std::move(sink);
}

std::vector<GPopupMenuItem> CWinDelayedPopupButton::BuildMenu()
{
    return {{"Autoscale From 0", kAutoscaleFromZeroCommand}, {"Autoscale", kAutoscaleCommand}};
}

int CWinDelayedPopupButton::CheckedCommand(bool autoscaleFromZero)
{
    return autoscaleFromZero ? kAutoscaleFromZeroCommand : kAutoscaleCommand;
}

void CWinDelayedPopupButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        CWinControlTimers::Get().Start(this, m_nTimerID, m_nDelay);
    CWinImageButton::mousePressEvent(event);
}

void CWinDelayedPopupButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the click reaches the owner: it runs the autoscale once.
    FocusOwner();
    // Stopped before the base class handles the click, so that the menu cannot open while the
    // click is being served.
    CWinControlTimers::Get().Kill(this, m_nTimerID);
    CWinImageButton::mouseReleaseEvent(event);
}

void CWinDelayedPopupButton::OnControlTimer(int timerID)
{
    if (timerID != m_nTimerID)
        return;
    FocusOwner();
    // Let go of the press: the release that follows is no click.
    setDown(false);
    // The timer must be stopped before the menu opens: the menu runs its own event loop, in which
    // a timer still running could fire again.
    CWinControlTimers::Get().Kill(this, m_nTimerID);
    const int chosen = RunMenu(BuildMenu(), CheckedCommand(DocumentAutoscalesFromZero()),
                               mapToGlobal(QPoint(2, 2)));
    // 0 means the menu was dismissed; without a sink the choice is dropped.
    if (chosen != 0 && m_CommandSink)
        m_CommandSink(chosen);
}

void CWinDelayedPopupButton::FocusOwner()
{
    if (m_pOwner != nullptr)
        m_pOwner->setFocus();
}

int CWinDelayedPopupButton::RunMenu(const std::vector<GPopupMenuItem>& items, int checkedCommand,
                                    QPoint at)
{
    if (m_MenuRunner)
        return m_MenuRunner(items, checkedCommand, at);
    QMenu menu(this);
    for (const GPopupMenuItem& item : items) {
        QAction* action = menu.addAction(QString::fromStdString(item.m_Text));
        action->setData(item.m_nCommandID);
        action->setCheckable(true);
        action->setChecked(item.m_nCommandID == checkedCommand);
    }
    // The call returns only when the menu closes, with null when nothing was chosen.
    QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}
