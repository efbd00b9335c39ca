// One of the data browser's icon buttons: it draws its icon and, while the mouse moves over it,
// shows its own tip and hides the tips of the other buttons of its group.
#pragma once

#include <QAbstractButton>
#include <QString>

#include <vector>

#include "WSource/Shell/CWinToolTipWnd.h"

class CWinSmartIconButton : public QAbstractButton {
public:
    // The tip hides itself on this timer.
    static constexpr int kTipTimerID = 256;

    explicit CWinSmartIconButton(QWidget* parent = nullptr);

    void SetTipText(const QString& text) { m_strTip = text; }
    const QString& GetTipText() const { return m_strTip; }
    void SetGroup(std::vector<CWinSmartIconButton*> group) { m_Group = std::move(group); }
    CWinToolTipWnd& GetTip() { return m_Tip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_strTip;
    std::vector<CWinSmartIconButton*> m_Group;  // not owned
    CWinToolTipWnd m_Tip;
};
