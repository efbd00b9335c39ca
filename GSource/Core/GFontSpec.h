// The font of a piece of page text: size, alignment, styles, family code, colour and face
// name. A face that is not installed is replaced by the default face whenever a name is set,
// so text is always drawn with a face the machine has.
#pragma once

#include "GSource/Core/GRGBColor.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

class GFileIO;

// The six style flags: 0 bold, 1 italic, 2 underline, 3 and 4 kept without effect on drawing,
// 5 strike-out. Each is 0 or 1.
using GFontStyles = std::array<std::uint8_t, 6>;

class GFontSpec {
public:
    // The point sizes the font-size lists offer, smallest first.
    static constexpr int kStandardSizeCount = 16;
    static constexpr int kStandardSizes[kStandardSizeCount] = {8,  9,  10, 11, 12, 14, 16, 18,
                                                               20, 22, 24, 26, 28, 36, 48, 72};

    // The default font: 12 points, justification 0, no styles, family 3, black, the default
    // face.
    GFontSpec();
    GFontSpec(const GFontSpec& other);
    // Copies every field; the name goes through SetName, so the copy's face passes the
    // installed-font test again.
    GFontSpec& operator=(const GFontSpec& other);
    virtual ~GFontSpec();

    // Stores the name, replacing a non-empty name of a face that is not installed by the
    // default face. The empty name is stored as it is.
    void SetName(const std::string& name);
    std::string GetName() const { return m_Name; }

    int GetSize() const { return m_Size; }
    void SetSize(int size) { m_Size = size; }
    int GetJustification() const { return m_Justification; }
    void SetJustification(int justification) { m_Justification = justification; }
    GFontStyles GetStyles() const { return m_Styles; }
    void SetStyles(const GFontStyles& styles) { m_Styles = styles; }
    int GetFamily() const { return m_Family; }
    void SetFamily(int family) { m_Family = family; }
    GRGBColor GetColor() const { return m_Color; }
    void SetColor(const GRGBColor& color) { m_Color = color; }

    // True when the face is installed: listed exactly among the installed font families, or
    // drawn with an installed metric-compatible substitute.
    static bool IsFontInstalled(const std::string& name);
    // The face of the default font.
    static std::string GetDefaultFaceName();

    // Writes the Font block element.
    void WriteToXMBL(std::ostream& stream) const;
    // Reads the elements of a Font block whose begin tag the owner has just read, up to its end
    // tag or the end of the stream; answers what the last element's handler answered. Elements
    // it does not know are skipped; missing ones keep their values.
    bool ReadFromStream(GFileIO* reader);
    // Takes one element of the block; false for an element that is not the font's.
    bool ReadElement(GFileIO* reader, int tag);

private:
    std::int32_t m_Size = 12;
    std::int32_t m_Justification = 0;
    GFontStyles m_Styles = {0, 0, 0, 0, 0, 0};
    std::int32_t m_Family = 3;
    GRGBColor m_Color;
    std::string m_Name;
};
