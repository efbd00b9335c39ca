// GStdObject: the ID and BroadcastTo elements that open every object's element in the
// document stream, and the loop that reads an object's elements back.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GXMBLTag.h"

namespace {

// Identifiers from this value up are not taken from a stream. Reading one raises the counter
// above it, and the counter would soon run past the positive range into the negative values
// of snapshot copies; a document of our own never comes near it.
constexpr int64_t kFirstUnreadableID = 0x7FFF0000;

// An identifier as written in the ID element: leading blanks skipped, an optional sign, then
// decimal digits up to the first other character. Nothing when the text holds no digits or
// the number does not fit in 32 bits.
std::optional<int64_t> ParseIDText(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int64_t value = 0;
    bool anyDigit = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        anyDigit = true;
        value = value * 10 + (text[at] - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    if (!anyDigit)
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

void GStdObject::WriteToXMBL(std::ostream& out)
{
    GFileIO::WriteBeginTag(out, GXMBLTag::kID, false);
    out << std::to_string(m_nID) << ' ';
    GFileIO::WriteEndTag(out, GXMBLTag::kID, false);

    // Listeners that no longer exist are left out; the object's own list stays as it is.
    std::vector<int32_t> listeners;
    for (int32_t id : m_Listeners) {
        if (GetObjectPtrFromID(id) != nullptr)
            listeners.push_back(id);
    }
    std::sort(listeners.begin(), listeners.end());
    listeners.erase(std::unique(listeners.begin(), listeners.end()), listeners.end());
    GFileIO::WriteBeginTag(out, GXMBLTag::kBroadcastTo, false);
    out << IntVectorToText(listeners);
    GFileIO::WriteEndTag(out, GXMBLTag::kBroadcastTo, false);
}

void GStdObject::ReadFromXMBL(GFileIO& reader)
{
    PrepareForRead();
    for (;;) {
        const int tag = reader.ReadTag();
        if (!ReadElement(reader, tag))
            reader.SkipTag(tag);
        if (tag == GXMBLTag::kStop || tag == -1 || tag == -3)
            return;
    }
}

bool GStdObject::ReadElement(GFileIO& reader, int32_t tag)
{
    // Broadcasts are held off while an element is handled.
    DecrementBroadcastingCounter();
    bool handled = false;
    switch (tag) {
    case -1:
        // The object's own end tag: its change goes out only when the counter stood at 2.
        Broadcast(GTempMsg::kObjectChanged, this);
        handled = true;
        break;
    case GXMBLTag::kID: {
        const std::optional<int64_t> read = ParseIDText(reader.ReadContents());
        if (read && *read > 0 && *read < kFirstUnreadableID) {
            SetID(static_cast<int32_t>(*read), true);
        } else {
            // A value that is no identifier would leave the object unreachable: it gets a
            // fresh one. A positive value may be named by objects read with this one, so it is
            // recorded like a taken one and their references follow. Zero and negative values
            // name nothing; a pair from 0 would turn every "none" reference (such as the
            // data source of a typed-in column) into this object.
            m_nID = GetIDForType(m_nType);
            if (read && *read > 0)
                IDRemapPairs().push_back(GIDRemapPair{static_cast<int32_t>(*read), m_nID});
        }
        NoteUsedID(static_cast<int32_t>(static_cast<uint32_t>(m_nID) + 1u));
        handled = true;
        break;
    }
    case GXMBLTag::kBroadcastTo:
        for (int32_t id : TextToIntVector(reader.ReadContents()))
            AddListener(id);
        handled = true;
        break;
    default: break;
    }
    IncrementBroadcastingCounter();
    return handled;
}
