#include "WSource/Dialogs/DialogControls.h"

#include <QEvent>

namespace {

// Keeps a label's enabled state that of its buddy, whatever enables or disables the buddy.
class LabelFollowsBuddy final : public QObject {
public:
    LabelFollowsBuddy(QLabel* label, QWidget* buddy) : QObject(label), m_pLabel(label)
    {
        buddy->installEventFilter(this);
        m_pLabel->setEnabled(buddy->isEnabled());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_pLabel->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        return false;
    }

private:
    QLabel* m_pLabel;
};

}  // namespace

QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    new LabelFollowsBuddy(label, buddy);
    return label;
}
