/*
 * Moves a cell between number and text; a single text field holds either a text cell's data or a
 * number cell's cached display text.
 */
#include "GSource/Data/GCell.h"

#include <locale>
#include <sstream>
#include <utility>

#include "GSource/Core/GNumberText.h"

void GCell::SetValue(double value)
{
    m_Value = value;
    m_nKind = kCellNumber;
    m_nStatus = kCellValid;
    // Otherwise GetDisplayText would go on returning the previous number's text.
    m_Text.clear();
}

void GCell::SetText(std::string text)
{
    m_Text = std::move(text);
    m_nKind = kCellText;
    m_nStatus = kCellValid;
}

std::string GCell::GetDisplayText(int digits, int format)
{
    if (m_nKind == kCellNumber && m_Text.empty() && m_nStatus != kCellEmpty)
        m_Text = NumberToText(m_Value, digits, format);
    return m_Text;
}

void GCell::ClearDisplayText()
{
    if (m_nKind != kCellText)
        m_Text.clear();
}

std::string GCell::GetValueText() const
{
    std::ostringstream out;
    // Keeps the decimal point whatever the global locale.
    out.imbue(std::locale::classic());
    out << m_Value;
    return out.str();
}
