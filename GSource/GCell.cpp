/*
 * Holds one cell as either a number or a text and orders cells for sorting. Setting a cell
 * replaces its content, kind and status together. For a number, the text member is a cache of the
 * formatted value, filled on the first request and emptied by a new value or by ClearDisplayText.
 */
#include "GSource/GCell.h"

#include <locale>
#include <sstream>
#include <utility>

#include "GSource/GNumberText.h"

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
    // The digits and format count only while the cache is empty, so a change of either shows only
    // after ClearDisplayText.
    if (m_nKind == kCellNumber && m_Text.empty() && m_nStatus != kCellEmpty)
        m_Text = NumberToText(m_Value, digits, format);
    return m_Text;
}

void GCell::ClearDisplayText()
{
    // In a text cell this member is the content itself, so it must survive.
    if (m_nKind != kCellText)
        m_Text.clear();
}

std::string GCell::GetValueText() const
{
    std::ostringstream out;
    // The classic locale keeps the decimal separator a point, whatever the user's locale.
    out.imbue(std::locale::classic());
    out << m_Value;
    return out.str();
}

bool GCell::LessThan(const GCell& other) const
{
    if (m_nKind != kCellNumber && other.m_nKind == kCellNumber)
        return false;
    if (m_nKind != other.m_nKind)
        return true;
    if (m_nStatus == kCellValid && other.m_nStatus == kCellValid) {
        if (m_nKind == kCellNumber)
            return m_Value < other.m_Value;
        return m_Text < other.m_Text; // char_traits<char> compares as unsigned bytes
    }
    return true;
}

bool GCell::GreaterThan(const GCell& other) const
{
    if (m_nKind != kCellNumber && other.m_nKind == kCellNumber)
        return false;
    // A number against a text answers true here and in LessThan, so numbers come first in both
    // sort directions.
    if (m_nKind != other.m_nKind)
        return true;
    if (m_nStatus == kCellValid && other.m_nStatus == kCellValid) {
        if (m_nKind == kCellNumber)
            return !(m_Value <= other.m_Value); // also true when the two are unordered
        return other.m_Text < m_Text;
    }
    return true;
}

bool CompareCellsAscending(const GCell& a, const GCell& b)
{
    return a.LessThan(b);
}

bool CompareCellsDescending(const GCell& a, const GCell& b)
{
    return a.GreaterThan(b);
}
