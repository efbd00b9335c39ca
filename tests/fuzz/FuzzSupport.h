// What the fuzz targets share. They link no test support library, so it is kept here, in a
// header of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "Platform/Clock.h"
#include "Platform/PreferenceStore.h"

// Whether this run also reads again what it wrote, to check that a second reading writes the
// same. Reading again doubled or tripled a run's cost, so one input in four is checked so,
// chosen by its bytes, so that a run found failing fails again when it is repeated.
inline bool ChecksReadingAgain(std::string_view bytes)
{
    constexpr std::size_t kOneIn = 4;
    return std::hash<std::string_view>{}(bytes) % kOneIn == 0;
}

// Stops the run when a property that must hold does not.
inline void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A store that keeps its values in memory; both scopes read the same values.
class MemoryPreferenceStore final : public Platform::PreferenceStore {
public:
    std::optional<std::string> ReadValue(Platform::PreferenceScope, const std::string& keyPath,
                                         const std::string& name) override
    {
        const auto found = m_Values.find(keyPath + "/" + name);
        if (found == m_Values.end())
            return std::nullopt;
        return found->second;
    }
    bool WriteValue(const std::string& keyPath, const std::string& name,
                    const std::string& value) override
    {
        m_Values[keyPath + "/" + name] = value;
        return true;
    }

private:
    std::map<std::string, std::string> m_Values;
};

// A clock that stands still and whose pauses take no time.
class InstantClock final : public Platform::Clock {
public:
    uint32_t TickCount() override { return 0; }
    void Sleep(uint32_t) override {}
    void RaisePriority() override {}
    void RestorePriority() override {}
};

// The system's clock but for its calendar time, which stands still: what a reading makes of the
// time now (the creation time of a data set that has none) is then the same at every reading of
// a run, however long the run takes, and in every run of the input.
class StillCalendarClock final : public Platform::Clock {
public:
    explicit StillCalendarClock(Platform::Clock& system) : m_System(system) {}
    uint32_t TickCount() override { return m_System.TickCount(); }
    void Sleep(uint32_t milliseconds) override { m_System.Sleep(milliseconds); }
    void RaisePriority() override { m_System.RaisePriority(); }
    void RestorePriority() override { m_System.RestorePriority(); }
    std::time_t CalendarTime() override { return kStillTime; }

    static constexpr std::time_t kStillTime = 946684800;  // 1 January 2000, 00:00 UTC

private:
    Platform::Clock& m_System;
};

// A clock that moves on a millisecond with every look at it, so that every wait ends, and
// counts how often the priority is raised and not yet restored.
class SteppingClock final : public Platform::Clock {
public:
    uint32_t TickCount() override { return m_nNow++; }
    void Sleep(uint32_t milliseconds) override { m_nNow += milliseconds; }
    void RaisePriority() override { ++m_nRaised; }
    void RestorePriority() override { --m_nRaised; }

    uint32_t m_nNow = 0;
    int m_nRaised = 0;
};

// Delivers the queued messages as the program's loop does, so that what reading posted (sources
// computing their outputs again, say) has happened before anything is written. The count is
// bounded, so that messages that keep posting others cannot run forever; what is left is
// dropped.
inline void DeliverQueuedMessages()
{
    constexpr int kMaxDeliveries = 100000;
    for (int delivered = 0; HasAsyncMessages() && delivered < kMaxDeliveries; ++delivered)
        DeliverNextAsyncMessage();
    FlushAsyncMessages();
}

// Reads the text's elements into the object and delivers the notices the reading posted.
inline void ReadElements(GStdObject& object, const std::string& text)
{
    std::istringstream in(text);
    GFileIO reader(&in);
    object.ReadFromXMBL(reader);
    FlushAsyncMessages();
}

// What the object writes, without the ID element's line, which an object read anew replaces
// with its own identifier.
inline std::string WrittenWithoutID(GStdObject& object)
{
    GFileIO resetDepth;
    std::ostringstream out;
    object.WriteToXMBL(out);
    std::string written = out.str();
    const std::size_t from = written.find("<ID>");
    const std::size_t to = written.find('\n', from);
    if (from != std::string::npos && to != std::string::npos)
        written.erase(from, to + 1 - from);
    return written;
}

// Reads the text's elements into the object and answers what the object then writes, without
// its ID line, so that a second reading can be compared with the first.
inline std::string ReadAndWriteAgain(GStdObject& object, const std::string& text)
{
    ReadElements(object, text);
    return WrittenWithoutID(object);
}

// The text after its first line (an element's begin tag); all of it when it has one line.
inline std::string AfterFirstLine(const std::string& text)
{
    const std::size_t open = text.find('\n');
    return open != std::string::npos ? text.substr(open + 1) : text;
}

// Takes away the data, sources, functions and undo history, and what is queued or remapped,
// so that one program state can serve every run of a target. A run that found anything of an
// earlier run left stops: what it found would not be what its input made.
inline void EmptyDataAndHistory(GApplicationBrain& brain)
{
    SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    brain.GetDataWorld()->DeleteAllData();
    brain.GetSourceServer()->DeleteAllSources();
    brain.GetMathEngine()->DeleteAllFunctions();
    FlushAsyncMessages();
    ClearDeferredMessages();
    GStdObject::ClearIDRemapping();
    Require(brain.GetDataWorld()->GetNumChildren() == 0);
    Require(brain.GetSourceServer()->GetNumChildren() == 0);
    Require(!HasAsyncMessages());
}

// Reads the text into the brain's emptied document (no pages, data or sources) as Open does,
// and delivers what the reading posted.
inline void ReadDocumentAsOpenDoes(GApplicationBrain& brain, const std::string& text,
                                   GFileIO::ReadAheadNumbers* cellNumbers = nullptr)
{
    SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    brain.GetDocument()->DeleteAllChildren();
    brain.GetDocument()->SetCustomCurveFits({});
    EmptyDataAndHistory(brain);
    Require(brain.GetDocument()->GetNumChildren() == 0);
    std::istringstream in(text);
    GFileIO reader(&in);
    reader.SetReadAheadNumbers(cellNumbers);
    brain.ReadFromXMBL(reader);
    GStdObject::ApplyIDRemapping();
    DeliverQueuedMessages();
    ClearDeferredMessages();
}
