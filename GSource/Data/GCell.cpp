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
    out.imbue(std::locale::classic());
    out << m_Value;
    return out.str();
}

template <class ValidOrder>
bool GCell::ComparedWith(const GCell& other, ValidOrder validOrder) const
{
    if (m_nKind != kCellNumber && other.m_nKind == kCellNumber)
        return false;
    if (m_nKind != other.m_nKind)
        return true;
    if (m_nStatus == kCellValid && other.m_nStatus == kCellValid)
        return validOrder(*this, other);
    return true;
}

bool GCell::LessThan(const GCell& other) const
{
    return ComparedWith(other, [](const GCell& a, const GCell& b) {
        if (a.m_nKind == kCellNumber)
            return a.m_Value < b.m_Value;
        return a.m_Text < b.m_Text;  // char_traits<char> compares as unsigned bytes
    });
}

bool GCell::GreaterThan(const GCell& other) const
{
    return ComparedWith(other, [](const GCell& a, const GCell& b) {
        if (a.m_nKind == kCellNumber)
            return !(a.m_Value <= b.m_Value);  // also true when the two are unordered
        return b.m_Text < a.m_Text;
    });
}

bool CompareCellsAscending(const GCell& a, const GCell& b) { return a.LessThan(b); }

bool CompareCellsDescending(const GCell& a, const GCell& b) { return a.GreaterThan(b); }
