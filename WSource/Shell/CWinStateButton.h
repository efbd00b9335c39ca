// The toolbar's Examine and Tangent buttons: each shows whether the page's graphs have the tool
// on (state 1), have it off somewhere (0) or cannot have it (2), and a press held and let go
// inside the button queues the tool's command. The state is computed at each paint.
#pragma once

#include <QAbstractButton>

class GPage;
class QAction;

class CWinStateButton : public QAbstractButton {
public:
    static constexpr int kExamine = 1;
    static constexpr int kTangent = 2;
    static constexpr int kExamineCommand = 2088;
    static constexpr int kTangentCommand = 2125;

    explicit CWinStateButton(QWidget* parent = nullptr);

    void SetKind(int kind, int image0, int image1, int image2);
    int GetKind() const { return m_nKind; }
    // The action that a release inside the button triggers, queued.
    void SetCommandAction(QAction* action) { m_pCommandAction = action; }
    // The state of the current page's graphs for this button's tool.
    int GetState() const;
    // The state for a page (null: 2): its selected graphs, or all of them when none is.
    static int StateOfPage(GPage* page, int kind);
    bool IsPressed() const { return m_bPressed; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_nKind = kExamine;
    int m_nImage0 = 0;
    int m_nImage1 = 0;
    int m_nImage2 = 0;
    bool m_bPressed = false;
    bool m_bTracking = false;
    QAction* m_pCommandAction = nullptr;  // not owned
};
