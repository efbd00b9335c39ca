/*
 * Makes a click on an indeterminate box only clear that state, and leaves other clicks to the base
 * class.
 */
#include "WSource/Dialogs/CWinTriStateBox.h"

CWinTriStateBox::CWinTriStateBox(const QString& text, int id, QWidget* parent)
    : CWinSmartCheckBox(text, parent)
{
    setObjectName(QString::number(id));
}

void CWinTriStateBox::nextCheckState()
{
    if (IsIndeterminate()) {
        ClearIndeterminate();
        return;
    }
    CWinSmartCheckBox::nextCheckState();
}
