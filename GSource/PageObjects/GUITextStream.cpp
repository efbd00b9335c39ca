// GUIText: the PageText element and the debug dump.
#include <ostream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/PageObjects/GUIText.h"

namespace {

// The digit stands between blanks in the written leaf; ReadElement takes the leading integer of
// that content and compares it with 1.
std::string FlagText(bool flag) { return flag ? " 1 " : " 0 "; }

std::string Digit(bool flag) { return flag ? "1" : "0"; }

}  // namespace

void GUIText::WriteToXMBL(std::ostream& out)
{
    // With writing off nothing goes out, not even an empty PageText element.
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageText, true);
    // The base object's and the font's elements go inside PageText; on reading, kFont comes back
    // to this class and the base's tags pass on to GUIObject.
    GUIObject::WriteToXMBL(out);
    m_Font.WriteToXMBL(out);
    // Escaped, so that a text holding "</TextText>" or "&" reads back whole.
    GFileIO::WriteTextLeaf(out, GXMBLTag::kTextText, m_Text);
    GFileIO::WriteLeaf(out, GXMBLTag::kTextReadOnly, FlagText(m_bReadOnly));
    GFileIO::WriteLeaf(out, GXMBLTag::kTextMakeAllTextVisible, FlagText(m_bMakeAllTextVisible));
    GFileIO::WriteEndTag(out, GXMBLTag::kPageText, true);
}

bool GUIText::ReadElement(GFileIO& reader, int32_t tag)
{
    // This first switch only sorts the tags: a foreign one leaves for the base class before the
    // broadcasting counter is touched.
    switch (tag) {
    case GXMBLTag::kFont:
    case GXMBLTag::kTextText:
    case GXMBLTag::kTextReadOnly:
    case GXMBLTag::kTextMakeAllTextVisible: break;
    default: return GUIObject::ReadElement(reader, tag);
    }
    // Lowered for the assignments below and raised again after them, so the cases must leave by
    // break; a return among them would unbalance the counter.
    DecrementBroadcastingCounter();
    bool result = true;
    switch (tag) {
    case GXMBLTag::kFont: {
        GFontSpec font;
        result = font.ReadFromStream(&reader);
        // Assigned even when the read failed; only the result tells the caller.
        m_Font = font;
        break;
    }
    case GXMBLTag::kTextText: m_Text = NormalizeLineEndings(reader.ReadTextContents()); break;
    case GXMBLTag::kTextReadOnly:
        m_bReadOnly = LeadingIntegerClamped(reader.ReadContents()) == 1;
        break;
    // Only kTextMakeAllTextVisible can arrive here, since the first switch let no other tag
    // through. Any number but 1 reads as false.
    default: m_bMakeAllTextVisible = LeadingIntegerClamped(reader.ReadContents()) == 1; break;
    }
    IncrementBroadcastingCounter();
    return result;
}

void GUIText::DebugTrace()
{
    GUIObject::DebugTrace();
    const GFontStyles styles = m_Font.GetStyles();
    WriteDebugTrace("    Text: " + m_Text + "\n" + "    Font name: " + m_Font.GetName() + " size " +
                    std::to_string(m_Font.GetSize()) + " Text Color " +
                    ColorToString(m_Font.GetColor()) + "\n" + "    Bold " + Digit(styles[0] != 0) +
                    " Italic " + Digit(styles[1] != 0) + " Under " + Digit(styles[2] != 0) + "\n" +
                    "    VisibleFlag: " + Digit(m_bMakeAllTextVisible) + "\n");
}
