// GUIObject: its elements of the document stream and its debug dump.
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/PageObjects/GUIObject.h"

namespace {

// The shortest text that reads back as the same value, always with "." as the point.
std::string DoubleToStreamText(double value)
{
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 leave room and the conversion cannot run out of space. to_chars writes no terminating
    // null, which is why the string is built from the start and end pointers.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Exactly `count` finite numbers separated by white space; false (and out untouched) otherwise,
// so that a damaged element never puts NaN or a partial value into the geometry.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<double>* out)
{
    std::istringstream words(text);
    std::vector<double> values;
    std::string word;
    // Extraction skips any run of white space, so the space that WriteToXMBL leaves after the last
    // bound does not count as a fifth word.
    while (words >> word) {
        double value = 0.0;
        const char* end = word.data() + word.size();
        const auto result = std::from_chars(word.data(), end, value);
        // The end check refuses a word that is a number only in part, such as "1.5x". from_chars
        // accepts "inf" and "nan" as valid, so the finite check has to refuse them separately.
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
            return false;
        values.push_back(value);
    }
    if (values.size() != count)
        return false;
    *out = values;
    return true;
}

void WriteFlag(std::ostream& out, int tag, bool flag)
{
    GFileIO::WriteLeaf(out, tag, flag ? "1" : "0");
}

// Only the number 1 reads as true; a 2, for instance, gives false.
bool ReadFlag(GFileIO& reader) { return LeadingIntegerClamped(reader.ReadContents()) == 1; }

}  // namespace

void GUIObject::WriteToXMBL(std::ostream& out)
{
    GStdObject::WriteToXMBL(out);
    // The order left, top, right, bottom must match the order in which ReadElement fills the
    // rectangle: bounds from (1, 1) to (3, 4.5) are written as "1 1 3 4.5 ".
    GFileIO::WriteLeaf(out, GXMBLTag::kBounds,
                       DoubleToStreamText(m_Bounds.left) + " " + DoubleToStreamText(m_Bounds.top) +
                           " " + DoubleToStreamText(m_Bounds.right) + " " +
                           DoubleToStreamText(m_Bounds.bottom) + " ");
    GFileIO::WriteLeaf(out, GXMBLTag::kSubordinateToID, std::to_string(m_nSubordinateToID));
    GFileIO::WriteLeaf(out, GXMBLTag::kSubordinateOffset,
                       DoubleToStreamText(m_SubordinateOffset.x) + " " +
                           DoubleToStreamText(m_SubordinateOffset.y));
    WriteFlag(out, GXMBLTag::kBackgroundTransparent, m_bBackgroundTransparent);
    GFileIO::WriteLeaf(out, GXMBLTag::kBackgroundColor, ColorToString(m_BackgroundColor));
    WriteFlag(out, GXMBLTag::kAddNewData, m_bAddNewData);
    WriteFlag(out, GXMBLTag::kLocked, m_bLocked);
}

bool GUIObject::ReadElement(GFileIO& reader, int32_t tag)
{
    // This switch only sorts out the tags handled here, so that the base gets every other one
    // before broadcasting is touched. A new element needs its tag in both switches: with the tag
    // only here, the second switch would fall to its default and the function would return true
    // without reading the contents.
    switch (tag) {
    case GXMBLTag::kBounds:
    case GXMBLTag::kSubordinateToID:
    case GXMBLTag::kSubordinateOffset:
    case GXMBLTag::kBackgroundTransparent:
    case GXMBLTag::kBackgroundColor:
    case GXMBLTag::kAddNewData:
    case GXMBLTag::kLocked: break;
    default: return GStdObject::ReadElement(reader, tag);
    }
    // Nothing is broadcast while one of the object's own elements is taken.
    DecrementBroadcastingCounter();
    std::vector<double> values;
    switch (tag) {
    case GXMBLTag::kBounds:
        // Damaged bounds leave the present rectangle in place, and the element still counts as
        // handled.
        if (ParseNumbers(reader.ReadContents(), 4, &values)) {
            // The rectangle is stored as read, without the widening of SetBoundsChecked, so an
            // object kept below the minimum size on a crowded page returns at its own size.
            m_Bounds = GDoubleRect(values[0], values[1], values[2], values[3]);
            m_OldBounds = m_Bounds;
            // The update comes after both rectangles are set, so an override that reads them sees
            // the new values.
            UpdateOSData(1);
        }
        break;
    case GXMBLTag::kSubordinateToID:
        // Only the number is stored; the owner is not looked up here, so it need not have been
        // read yet.
        m_nSubordinateToID = LeadingIntegerClamped(reader.ReadContents());
        break;
    case GXMBLTag::kSubordinateOffset:
        if (ParseNumbers(reader.ReadContents(), 2, &values))
            m_SubordinateOffset = GDoublePoint(values[0], values[1]);
        break;
    case GXMBLTag::kBackgroundTransparent: m_bBackgroundTransparent = ReadFlag(reader); break;
    case GXMBLTag::kBackgroundColor:
        m_BackgroundColor = StringToColor(reader.ReadContents());
        break;
    case GXMBLTag::kAddNewData: m_bAddNewData = ReadFlag(reader); break;
    case GXMBLTag::kLocked: m_bLocked = ReadFlag(reader); break;
    default: break;
    }
    // This balances the decrement above; a case that returned early would leave the counter one
    // too low.
    IncrementBroadcastingCounter();
    return true;
}

void GUIObject::DebugTrace()
{
    GStdUndoObject::DebugTrace();
    std::string text = "    Position: (" + DoubleToStreamText(m_Bounds.left) + ", " +
                       DoubleToStreamText(m_Bounds.top) + ") (" +
                       DoubleToStreamText(m_Bounds.right) + ", " +
                       DoubleToStreamText(m_Bounds.bottom) + ")\n";
    text += "    Focused: " + std::string(m_bFocused ? "1" : "0") + " EditActive " +
            (m_bEditActive ? "1" : "0") + "\n";
    if (HasOwner())
        text += "    Subordinate to: " + std::to_string(m_nSubordinateToID) +
                " Offset: " + DoubleToStreamText(m_SubordinateOffset.x) + " " +
                DoubleToStreamText(m_SubordinateOffset.y) + "\n";
    WriteDebugTrace(text);
}
