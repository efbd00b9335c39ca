/*
 * Holds a font's settings and carries them to and from a Font block. The writer puts out one leaf
 * element for each field, and the reader hands each tag to ReadElement, which changes just the
 * field that the tag names. Face names, whether copied, set or read, pass through SetName, so the
 * stored name depends on the fonts of the machine at that moment.
 */
#include "GSource/Core/GFontSpec.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GXMBLTag.h"
#include "Platform/FontCatalog.h"
#include "Resources/StringIDs.h"

#include <ostream>
#include <sstream>

namespace {

std::string Blanked(int value) { return " " + std::to_string(value) + " "; }

}  // namespace

GFontSpec::GFontSpec() : m_Name(GetDefaultFaceName()) {}

// The members first take their initial values, with an empty name; the assignment then fills them
// all and tests the face.
GFontSpec::GFontSpec(const GFontSpec& other) { *this = other; }

GFontSpec& GFontSpec::operator=(const GFontSpec& other)
{
    m_Size = other.m_Size;
    m_Justification = other.m_Justification;
    m_Styles = other.m_Styles;
    m_Family = other.m_Family;
    m_Color = other.m_Color;
    SetName(other.m_Name);
    return *this;
}

GFontSpec::~GFontSpec() = default;

void GFontSpec::SetName(const std::string& name)
{
    // The default face is taken as it is: testing it again could only give itself back.
    m_Name = name.empty() || IsFontInstalled(name) ? name : GetDefaultFaceName();
}

bool GFontSpec::IsFontInstalled(const std::string& name)
{
    return Platform::GetFontCatalog().IsFontInstalled(name);
}

std::string GFontSpec::GetDefaultFaceName() { return LoadResourceString(GStringID::kDefaultFace); }

void GFontSpec::WriteToXMBL(std::ostream& stream) const
{
    GFileIO::WriteBeginTag(stream, GXMBLTag::kFont, true);
    GFileIO::WriteLeaf(stream, GXMBLTag::kSize, Blanked(m_Size));
    GFileIO::WriteLeaf(stream, GXMBLTag::kJustification, Blanked(m_Justification));
    // Gives one digit per flag with blanks around each: bold and strike-out alone are written as "
    // 1 0 0 0 0 1 ".
    std::string styles = " ";
    for (std::uint8_t flag : m_Styles)
        styles += flag != 0 ? "1 " : "0 ";
    GFileIO::WriteLeaf(stream, GXMBLTag::kStyles, styles);
    GFileIO::WriteLeaf(stream, GXMBLTag::kFamily, Blanked(m_Family));
    GFileIO::WriteLeaf(stream, GXMBLTag::kColor, ColorToString(m_Color));
    GFileIO::WriteTextLeaf(stream, GXMBLTag::kName, m_Name);
    GFileIO::WriteEndTag(stream, GXMBLTag::kFont, true);
}

bool GFontSpec::ReadFromStream(GFileIO* reader)
{
    if (!AssertCheck(reader != nullptr, "GSource/GFontSpec", __LINE__))
        return false;
    // Each pass overwrites the answer, so an unknown element in the middle does not make the read
    // fail. The loop ends on -1, which ReadElement answers with true, or on -3, which falls to its
    // default case and gives false.
    bool answer = false;
    int tag = 0;
    do {
        tag = reader->ReadTag();
        answer = ReadElement(reader, tag);
        if (!answer)
            reader->SkipTag(tag);
    } while (tag != -1 && tag != -3);
    return answer;
}

bool GFontSpec::ReadElement(GFileIO* reader, int tag)
{
    switch (tag) {
    case -1: return true;
    case GXMBLTag::kSize: m_Size = LeadingIntegerClamped(reader->ReadContents()); return true;
    case GXMBLTag::kJustification:
        m_Justification = LeadingIntegerClamped(reader->ReadContents());
        return true;
    case GXMBLTag::kStyles: {
        std::istringstream text(reader->ReadContents());
        for (std::uint8_t& flag : m_Styles) {
            bool value = false;
            text >> value;  // a failed read leaves false, and so does every read after it
            // Reading a bool from a number other than 0 or 1 sets it to true but fails the stream,
            // hence the test of both. "1 0 2 1" gives 1, 0 and then zeros for the other four
            // flags.
            flag = value && text ? 1 : 0;
        }
        return true;
    }
    case GXMBLTag::kFamily: m_Family = LeadingIntegerClamped(reader->ReadContents()); return true;
    case GXMBLTag::kColor: m_Color = StringToColor(reader->ReadContents()); return true;
    // A face missing on this machine is replaced here, so writing the font again stores the
    // default face's name.
    case GXMBLTag::kName: SetName(reader->ReadTextContents()); return true;
    default: return false;
    }
}
