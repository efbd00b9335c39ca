/*
 * Builds two combo boxes as children of the given parent and converts between them and pairs of a
 * has flag and a value. It is no widget itself: the dialog places the boxes through FontList and
 * SizeList, fills them with the setters and reads them with the getters.
 */
#include "WSource/Dialogs/CWinFontChoice.h"

#include <QComboBox>

#include <algorithm>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GNumberText.h"
#include "WSource/Shell/FillFontCombo.h"

CWinFontChoice::CWinFontChoice(int fontListID, int sizeListID, QWidget* parent)
    : m_pFontList(new QComboBox(parent)), m_pSizeList(new QComboBox(parent))
{
    m_pFontList->setObjectName(QString::number(fontListID));
    m_pSizeList->setObjectName(QString::number(sizeListID));
    FillFontCombo(m_pFontList);
    m_pFontList->model()->sort(0);
    m_pFontList->setCurrentIndex(-1);
    m_pSizeList->setEditable(true);
    // Enter in the edit would otherwise add the typed size to the list.
    m_pSizeList->setInsertPolicy(QComboBox::NoInsert);
    for (int size : GFontSpec::kStandardSizes)
        m_pSizeList->addItem(QString::number(size));
    m_pSizeList->setCurrentIndex(-1);
}

void CWinFontChoice::SetFont(bool has, const std::string& name)
{
    const QString face = QString::fromStdString(name);
    // A face the system draws with a metric-compatible substitute (Arial drawn with Liberation
    // Sans) is the object's font all the same: the list offers it under its own name.
    if (has && m_pFontList->findText(face, Qt::MatchExactly) < 0 &&
        GFontSpec::IsFontInstalled(name)) {
        m_pFontList->addItem(face);
        m_pFontList->model()->sort(0);
    }
    // Looked up again after the sort, which may have moved the rows.
    m_pFontList->setCurrentIndex(has ? m_pFontList->findText(face, Qt::MatchExactly) : -1);
}

void CWinFontChoice::SetSize(bool has, int32_t size)
{
    // Clearing the index marks the shown size as typed, not chosen. It also empties the edit, so
    // the text has to be set afterwards.
    m_pSizeList->setCurrentIndex(-1);
    m_pSizeList->setEditText(has ? QString::number(size) : QString());
}

void CWinFontChoice::GetFont(bool* has, std::string* name) const
{
    *has = m_pFontList->currentIndex() >= 0;
    if (*has)
        *name = m_pFontList->currentText().toStdString();
}

void CWinFontChoice::GetSize(bool* has, int32_t* size) const
{
    const QString text = m_pSizeList->currentText();
    long typed = 0;
    if (!ParseLong(text.toStdString(), &typed))
        return;
    // *size is read as well as written and must come in as the size first shown. Coming in as 12,
    // a typed 100 gives 72 and counts as set, while an untouched 12 does not.
    const auto clamped = static_cast<int32_t>(std::clamp<long>(typed, kMinimumSize, kMaximumSize));
    const int index = m_pSizeList->currentIndex();
    // The index stays on a picked entry while the user edits the text, so the entry counts as
    // chosen only if its text still matches.
    const bool chosen = index >= 0 && m_pSizeList->itemText(index) == text;
    *has = chosen || clamped != *size;
    *size = clamped;
}
