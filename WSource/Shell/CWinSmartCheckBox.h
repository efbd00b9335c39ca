// A check box that can show a third, indeterminate state for a value that differs among the
// objects being edited. The program sets that state; a click of the user only ever checks or
// unchecks the box.
#pragma once

#include <QCheckBox>

class CWinSmartCheckBox : public QCheckBox {
public:
    CWinSmartCheckBox(const QString& text, QWidget* parent);

    // Indeterminate without a value, else checked or unchecked by the value.
    void SetTriState(bool hasValue, bool value);
    // An indeterminate box gives hasValue false and leaves value as it was.
    void GetTriState(bool* hasValue, bool* value) const;
    void ClearIndeterminate();
    bool IsIndeterminate() const { return checkState() == Qt::PartiallyChecked; }

protected:
    void nextCheckState() override;
};
