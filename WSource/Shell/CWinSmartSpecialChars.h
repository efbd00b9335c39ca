// The "Insert Symbol" list of the column definition pages: choosing degree, micro or
// plus-minus puts it over the selection of the attached edit, which then takes the focus.
// The page re-attaches the list whenever another of its name edits takes the focus.
#pragma once

#include <QComboBox>

class CWinEditSelectionMemory;
class QLineEdit;

class CWinSmartSpecialChars : public QComboBox {
public:
    explicit CWinSmartSpecialChars(QWidget* parent);

    // Empties the list and offers the special characters, none selected.
    void FillList();
    // The edit that receives the chosen character (not owned; null attaches none).
    void SetEditControl(QLineEdit* edit);
    QLineEdit* GetEditControl() const;
    // Inserts the entry at that index as a choice of the user does.
    void OnSelChange(int index);

private:
    // Watches the attached edit, so a choice lands where its selection was.
    CWinEditSelectionMemory* m_pEdit;
};
