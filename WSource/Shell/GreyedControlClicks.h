// A click on a greyed control of a dialog takes the keyboard focus from the field that had it.
// The greyed control cannot take the focus itself; left where it was, the focus would send what
// the user types next, meant for the greyed field, into another field unseen.
#pragma once

#include <QObject>

class QWidget;

class GreyedControlClicks final : public QObject {
public:
    // Watches the clicks on the dialog's controls for as long as the dialog lives (it owns this).
    explicit GreyedControlClicks(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pDialog;
};
