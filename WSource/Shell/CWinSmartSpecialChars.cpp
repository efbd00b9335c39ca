/*
 * Inserts a chosen character into a line edit through a CWinEditSelectionMemory, which holds the
 * edit and replaces its selection.
 */
#include "WSource/Shell/CWinSmartSpecialChars.h"

#include <QLineEdit>

#include "GSource/Core/GTextUtilities.h"
#include "WSource/Shell/CWinEditSelectionMemory.h"

CWinSmartSpecialChars::CWinSmartSpecialChars(QWidget* parent)
    : QComboBox(parent), m_pEdit(new CWinEditSelectionMemory(this))
{
    // activated fires only for a user's choice, so resetting the index in code does not come back
    // here.
    connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
}

void CWinSmartSpecialChars::FillList()
{
    clear();
    for (const std::string& character : GetSpecialCharacters())
        addItem(QString::fromStdString(character));
    setCurrentIndex(-1);
}

void CWinSmartSpecialChars::SetEditControl(QLineEdit* edit) { m_pEdit->Watch(edit); }

QLineEdit* CWinSmartSpecialChars::GetEditControl() const { return m_pEdit->GetEdit(); }

void CWinSmartSpecialChars::OnSelChange(int index)
{
    QLineEdit* edit = m_pEdit->GetEdit();
    if (edit == nullptr)
        return;
    if (index >= 0 && index < count()) {
        m_pEdit->ReplaceSelection(itemText(index));
        setCurrentIndex(-1);
    }
    // The edit gets the focus even when the index was out of range.
    edit->setFocus();
}
