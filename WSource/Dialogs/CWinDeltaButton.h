// The small button beside a coefficient row's spin buttons in the curve fit dialog. A click
// (a release inside after a press on it) asks for the row's step in the step dialog, which
// opens with the up button's setting; OK gives the new setting to both spin buttons of the row.
#pragma once

#include <QAbstractButton>

class CWinSpinButton;

class CWinDeltaButton : public QAbstractButton {
public:
    static constexpr int kNormalImage = 1186;
    static constexpr int kPressedImage = 1188;

    explicit CWinDeltaButton(QWidget* parent = nullptr);

    // The row's up and down spin buttons (not owned).
    void SetSpinButtons(CWinSpinButton* up, CWinSpinButton* down);
    // 0 normal, 1 pressed.
    int GetDrawState() const { return m_nState; }
    bool IsTracking() const { return m_bTracking; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The step dialog on the up button's setting; OK sets both buttons.
    void EditStep();

    int m_nState = 0;
    bool m_bTracking = false;
    CWinSpinButton* m_pUp = nullptr;    // not owned
    CWinSpinButton* m_pDown = nullptr;  // not owned
};
