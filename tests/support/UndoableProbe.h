// An undoable model object for tests: it holds a value and a text that its snapshots copy and
// restore, and records every message it receives (also into a shared log, to check the order
// of messages across objects). ProbeFactory, a plain object that takes no part in snapshots,
// answers the object-factory message with new probes, so that undo can re-create deleted ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GStdUndoObject.h"

struct GLoggedMessage {
    int32_t m_nObjectID = 0;
    int32_t m_nMessage = 0;

    friend bool operator==(const GLoggedMessage& a, const GLoggedMessage& b)
    {
        return a.m_nObjectID == b.m_nObjectID && a.m_nMessage == b.m_nMessage;
    }
};

class UndoableProbe : public GStdUndoObject {
public:
    // An unfilled snapshot copy.
    UndoableProbe();
    UndoableProbe(int32_t type, GStdObject* parent);

    GStdObject* Clone() override;
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    int32_t Message(int32_t message, void* data) override;

    int CountOf(int32_t message) const;
    // The messages received with the identifier (in order), since the last clear.
    std::vector<int32_t> m_Received;

    int m_nValue = 0;
    std::string m_Text;

    // Every probe appends what it receives here (when set).
    static std::vector<GLoggedMessage>* s_pLog;
};

// Answers GCoreMsg::kAllocateStdObject (mode 0) with a new, unfilled probe of the type.
class ProbeFactory : public GStdObject {
public:
    ProbeFactory(int32_t type, GStdObject* parent) : GStdObject(type, parent) {}
    int32_t Message(int32_t message, void* data) override;
    int m_nMade = 0;
};
