// A small tip of our own: one line of text in a light yellow box just below the cursor, shown
// without taking the focus. With a timer it hides itself one to two seconds after the cursor
// last stopped at a new point; without one it stays until hidden.
#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include "WSource/Shell/CWinControlTimers.h"

class CWinToolTipWnd : public QWidget, public CWinTimerClient {
public:
    // The countdown's tick.
    static constexpr int kTickMilliseconds = 1000;
    // The tip sits this far above the cursor's lower edge.
    static constexpr int kCursorOverlap = 12;
    // The cursor height assumed when the platform does not tell it.
    static constexpr int kDefaultCursorHeight = 32;

    CWinToolTipWnd();
    ~CWinToolTipWnd() override;

    // The owner gives the coordinates of the tip's positions; timer id 0 keeps the tip up.
    void Create(QWidget* owner, int timerID);
    // Shows the text below the cursor; with a hit window only while the cursor is over it.
    // False when the cursor cannot be read or lies outside the hit window.
    bool Show(const QString& text, QWidget* hitWindow);
    void Hide();

    const QString& GetText() const { return m_strText; }
    QPoint GetLastPoint() const { return m_ptLast; }
    int GetCountdown() const { return m_nCountdown; }
    // The box for a text: the text and two blanks, one line high.
    QSize MeasureBox(const QString& text) const;

    void OnControlTimer(int timerID) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowAt(QPoint ownerPoint, const QString& text);

    int m_nTimerID = 0;
    QWidget* m_pOwner = nullptr;  // not owned
    QString m_strText;
    QPoint m_ptLast;
    QSize m_Size;
    int m_nCountdown = 0;
    int m_nCountdownStart = 0;
    QFont m_Font;
};
