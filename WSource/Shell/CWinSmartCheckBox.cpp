/*
 * Maps a value that may be missing onto the three check states and back. SetTriState and
 * ClearIndeterminate change the state from code, while nextCheckState replaces Qt's own click
 * order, which in a tristate box would pass through the partial state too.
 */
#include "WSource/Shell/CWinSmartCheckBox.h"

CWinSmartCheckBox::CWinSmartCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setTristate(true);
}

void CWinSmartCheckBox::SetTriState(bool hasValue, bool value)
{
    if (!hasValue)
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

void CWinSmartCheckBox::GetTriState(bool* hasValue, bool* value) const
{
    if (IsIndeterminate()) {
        *hasValue = false;
        return;
    }
    *hasValue = true;
    *value = checkState() == Qt::Checked;
}

void CWinSmartCheckBox::ClearIndeterminate()
{
    if (IsIndeterminate())
        setCheckState(Qt::Unchecked);
}

// From indeterminate a click checks the box; otherwise it toggles between the two others.
void CWinSmartCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
