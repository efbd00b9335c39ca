// Remembers the selection of an edit when it loses the focus, so that a list the user opens
// next (which takes the focus and makes the edit drop its selection) can still put its text
// over that selection or at that caret.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

class CWinEditSelectionMemory : public QObject {
public:
    explicit CWinEditSelectionMemory(QObject* parent) : QObject(parent) {}

    // Watches the edit (not owned); null watches none, as does an edit once it is deleted.
    void Watch(QLineEdit* edit);
    QLineEdit* GetEdit() const { return m_pEdit; }
    // Replaces the edit's selection by the text; an edit without the focus first gets back the
    // selection it had when it lost the focus.
    void ReplaceSelection(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> m_pEdit;
    int m_nStart = -1;
    int m_nLength = 0;
};
