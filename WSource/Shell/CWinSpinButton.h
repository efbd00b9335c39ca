// An up or down arrow that steps the number in an edit of its dialog while it is held: one
// step at once, then faster and faster. The step is fixed, or one decimal order below the
// value's leading digit.
#pragma once

#include <QAbstractButton>
#include <QString>

#include "WSource/Shell/CWinControlTimers.h"

class QLineEdit;

class CWinSpinButton : public QAbstractButton, public CWinTimerClient {
public:
    static constexpr int kRepeatTimerID = 4096;
    static constexpr int kTickMilliseconds = 10;

    explicit CWinSpinButton(QWidget* parent = nullptr);
    ~CWinSpinButton() override;

    void SetUp(bool up)
    {
        m_bUp = up;
        update();
    }
    bool IsUp() const { return m_bUp; }
    // The edit it steps: the dialog's control of that identifier (its object name).
    void SetBuddyID(int id) { m_nBuddyID = id; }
    void SetStep(double step) { m_dStep = step; }
    double GetStep() const { return m_dStep; }
    void SetAutoStep(bool on) { m_bAutoStep = on; }
    bool IsAutoStep() const { return m_bAutoStep; }
    int GetDrawState() const { return m_nState; }

    // The value one step on; a value or step that is not a number gives NaN.
    static double StepValue(double value, bool up, bool autoStep, double fixedStep);
    // The text a stepped value is written back as: six significant digits, no trailing zeros.
    static QString FormatValue(double value);
    // Whether the repeat timer's tick of that count steps.
    static bool IsStepTick(int ticks);
    // Steps the buddy's text once; a text that is not a number is left as it is.
    void StepOnce();

    void OnControlTimer(int timerID) override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* Buddy() const;
    int ImageID() const;

    int m_nTicks = 0;
    bool m_bUp = true;
    double m_dStep = 0.1;
    bool m_bAutoStep = true;
    int m_nBuddyID = -1;
    bool m_bTracking = false;
    // 0 up, 1 pressed, 2 disabled
    int m_nState = 0;
};
