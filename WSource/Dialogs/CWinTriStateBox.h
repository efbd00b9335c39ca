// The three-state box of the text-style and table dialogs: a click on an indeterminate box
// unchecks it (the first click on a value that differs among the edited objects sets it off for
// all of them); later clicks switch between checked and unchecked.
#pragma once

#include "WSource/Shell/CWinSmartCheckBox.h"

class CWinTriStateBox : public CWinSmartCheckBox {
public:
    CWinTriStateBox(const QString& text, int id, QWidget* parent);

protected:
    void nextCheckState() override;
};
