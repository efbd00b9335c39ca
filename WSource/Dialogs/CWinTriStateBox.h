// A check box for a value that may differ among the objects a dialog edits: it opens
// indeterminate when the value differs, and a click never leaves it indeterminate (the first
// click on an indeterminate box unchecks it; later clicks switch between checked and unchecked).
#pragma once

#include <QCheckBox>

class CWinTriStateBox : public QCheckBox {
public:
    CWinTriStateBox(const QString& text, int id, QWidget* parent);

    // Checked or unchecked by value when has is true, else indeterminate.
    void SetTriState(bool has, bool value);
    // Indeterminate gives has false and leaves the value; otherwise has true and the value.
    void GetTriState(bool* has, bool* value) const;

protected:
    void nextCheckState() override;
};
