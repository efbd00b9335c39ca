// GStdObject: the ID and BroadcastTo elements that open every object's element in the
// document stream, and the loop that reads an object's elements back.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GXMBLTag.h"

void GStdObject::WriteToXMBL(std::ostream& out) { WriteIDAndListenersToXMBL(out, true); }

void GStdObject::WriteIDAndListenersToXMBL(std::ostream& out, bool withListeners)
{
    GFileIO::WriteBeginTag(out, GXMBLTag::kID, false);
    out << std::to_string(m_nID) << ' ';
    GFileIO::WriteEndTag(out, GXMBLTag::kID, false);

    // Listeners that no longer exist are left out; the object's own list stays as it is.
    std::vector<int32_t> listeners;
    if (withListeners) {
        for (int32_t id : Listeners()) {
            if (GetObjectPtrFromID(id) != nullptr)
                listeners.push_back(id);
        }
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
        const int read = LeadingIntegerClamped(reader.ReadContents());
        if (IsUsableObjectID(read)) {
            SetID(read, true);
        } else {
            // A value that is no usable identifier (none, negative, or so large that the
            // counter would soon run into the negative values of snapshot copies) is damage.
            // The object still gets a fresh identifier, so that it can be told from the others
            // while the rest is read; no reference read from a stream can name such a value,
            // so there is nothing to renumber.
            reader.ReportDamage();
            TakeID(GetIDForType(m_nType));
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
