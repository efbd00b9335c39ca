#include "WSource/Dialogs/CWinTriStateBox.h"

CWinTriStateBox::CWinTriStateBox(const QString& text, int id, QWidget* parent)
    : QCheckBox(text, parent)
{
    setObjectName(QString::number(id));
}

void CWinTriStateBox::SetTriState(bool has, bool value)
{
    setTristate(!has);
    setCheckState(!has ? Qt::PartiallyChecked : value ? Qt::Checked : Qt::Unchecked);
}

void CWinTriStateBox::GetTriState(bool* has, bool* value) const
{
    if (checkState() == Qt::PartiallyChecked) {
        *has = false;
        return;
    }
    *has = true;
    *value = checkState() == Qt::Checked;
}

void CWinTriStateBox::nextCheckState()
{
    if (checkState() == Qt::PartiallyChecked) {
        setTristate(false);
        setCheckState(Qt::Unchecked);
        return;
    }
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
