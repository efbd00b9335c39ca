/*
 * Maps a source's current identifier back to the one written in the text, then reads the text tag
 * by tag for the source element holding it. The answer for an element is settled only when it
 * closes, so its identifier and expression may come in either order.
 */
#include "GSource/Data/GCalcExpressionLine.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string_view>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"

namespace {

// The identifier an ID value holds (a save writes a blank after it); 0 for none.
int32_t IdentifierOf(const std::string& value)
{
    // For an empty or all-blank value the search gives npos, and npos + 1 wraps to 0, so the view
    // is empty and the parse fails into 0. "12 " gives 12, "12x" gives 0.
    const std::string_view text(value.data(), value.find_last_not_of(' ') + 1);
    int32_t id = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && at == text.data() + text.size() ? id : 0;
}

}  // namespace

int GCalcExpressionLine::Of(const std::string& text, int32_t sourceID,
                            const std::vector<GIDRemapPair>& renumbered, bool lastCopy)
{
    return std::max(Find(text, IdentifierAsRead(sourceID, renumbered), lastCopy), 1);
}

int32_t GCalcExpressionLine::IdentifierAsRead(int32_t id,
                                              const std::vector<GIDRemapPair>& renumbered)
{
    for (const GIDRemapPair& pair : renumbered) {
        if (pair.m_nNewID == id)
            return pair.m_nOldID;
    }
    return id;
}

int GCalcExpressionLine::Find(const std::string& text, int32_t sourceID, bool lastCopy)
{
    std::istringstream in(text);
    GFileIO reader(&in);
    int found = 0;
    int sourceLine = 0;      // of the CalcColumnSource element being read, 0 outside one
    int sourceDepth = 0;     // the open elements while inside it
    bool wanted = false;     // it holds the identifier
    int expressionLine = 0;  // of its CalcExpression, 0 before one
    for (int tag = reader.ReadTag(); tag != -3 && !reader.IsDamaged(); tag = reader.ReadTag()) {
        if (tag == -1) {
            // Ends of elements nested in the source leave the count at sourceDepth or above; only
            // the source's own end takes it below.
            if (sourceLine != 0 && reader.GetOpenElementCount() < sourceDepth) {
                if (wanted)
                    found = expressionLine != 0 ? expressionLine : sourceLine;
                // With lastCopy the scan goes on, and a later match overwrites found.
                if (found != 0 && !lastCopy)
                    return found;
                sourceLine = 0;
            }
            continue;
        }
        if (tag == GXMBLTag::kCalcColumnSource) {
            sourceLine = reader.GetLine();
            sourceDepth = reader.GetOpenElementCount();
            wanted = false;
            expressionLine = 0;
            continue;
        }
        if (tag >= 0 && GetXMBLTagForm(tag) == GXMBLForm::kBlock)
            continue;
        // Taken before ReadContents, which moves the reader on through the text.
        const int line = reader.GetLine();
        const std::string value = reader.ReadContents();
        // Only direct children count: an ID inside a nested block leaves the depth above
        // sourceDepth and is passed over.
        if (sourceLine == 0 || reader.GetOpenElementCount() != sourceDepth)
            continue;
        if (tag == GXMBLTag::kID)
            wanted = IdentifierOf(value) == sourceID;
        else if (tag == GXMBLTag::kCalcExpression)
            expressionLine = line;
    }
    return found;
}
