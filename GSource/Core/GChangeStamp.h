// A mark that is new after every change of what it marks: a computation that remembers the
// marks of what it read can tell later, without comparing contents, whether any of it changed.
// Every mark is the next number of one process-wide count, so no two are alike; a copy (an
// undo snapshot restored, a column copied) is a change and takes a new mark too.
#pragma once

#include <cstdint>

class GChangeStamp {
public:
    GChangeStamp() : m_nValue(Next()) {}
    GChangeStamp(const GChangeStamp&) : m_nValue(Next()) {}
    GChangeStamp& operator=(const GChangeStamp&)
    {
        Renew();
        return *this;
    }
    ~GChangeStamp() = default;

    // What it marks has changed.
    void Renew() { m_nValue = Next(); }
    std::uint64_t Value() const { return m_nValue; }

private:
    static std::uint64_t Next();

    std::uint64_t m_nValue;
};
