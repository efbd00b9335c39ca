#include "WSource/Dialogs/CWinFontChoice.h"

#include <QComboBox>

#include <algorithm>
#include <optional>

#include "GSource/Core/GFontSpec.h"
#include "WSource/Shell/FillFontCombo.h"

namespace {

// The leading whole number of a typed size ("14", " 12 pt"); nothing when it starts with none.
std::optional<int64_t> LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed[end] == '-' || trimmed[end] == '+'))
        ++end;
    const int digitsStart = end;
    while (end < trimmed.size() && trimmed[end].isDigit() && end - digitsStart < 12)
        ++end;
    if (end == digitsStart)
        return std::nullopt;
    return trimmed.left(end).toLongLong();
}

}  // namespace

CWinFontChoice::CWinFontChoice(int fontListID, int sizeListID, QWidget* parent)
    : m_pFontList(new QComboBox(parent)), m_pSizeList(new QComboBox(parent))
{
    m_pFontList->setObjectName(QString::number(fontListID));
    m_pSizeList->setObjectName(QString::number(sizeListID));
    FillFontCombo(m_pFontList);
    m_pFontList->model()->sort(0);
    m_pFontList->setCurrentIndex(-1);
    m_pSizeList->setEditable(true);
    m_pSizeList->setInsertPolicy(QComboBox::NoInsert);
    for (int size : GFontSpec::kStandardSizes)
        m_pSizeList->addItem(QString::number(size));
    m_pSizeList->setCurrentIndex(-1);
}

void CWinFontChoice::SetFont(bool has, const std::string& name)
{
    m_pFontList->setCurrentIndex(
        has ? m_pFontList->findText(QString::fromStdString(name), Qt::MatchExactly) : -1);
}

void CWinFontChoice::SetSize(bool has, int32_t size)
{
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
    const std::optional<int64_t> typed = LeadingNumber(text);
    if (!typed)
        return;
    const auto clamped =
        static_cast<int32_t>(std::clamp<int64_t>(*typed, kMinimumSize, kMaximumSize));
    const int index = m_pSizeList->currentIndex();
    const bool chosen = index >= 0 && m_pSizeList->itemText(index) == text;
    *has = chosen || clamped != *size;
    *size = clamped;
}
