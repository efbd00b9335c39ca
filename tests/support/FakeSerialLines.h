// The machine's serial lines for tests: the test lends FakeSerialLine objects under port
// names; opening a name hands out a handle that forwards to that line and marks it open until
// the handle is destroyed. An unknown name fails with ENOENT, a line already open with EBUSY.
// Installs itself while it lives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/SerialLines.h"
#include "tests/support/FakeSerialLine.h"

class FakeSerialLines final : public Platform::SerialLines {
public:
    FakeSerialLines();
    ~FakeSerialLines() override;
    FakeSerialLines(const FakeSerialLines&) = delete;
    FakeSerialLines& operator=(const FakeSerialLines&) = delete;

    // The line answers to the name (not owned; it must outlive its handles).
    void Lend(const std::string& name, FakeSerialLine* line) { m_Lines[name] = line; }

    std::unique_ptr<Platform::SerialLine> Open(const std::string& name, int* error) override;
    std::vector<std::string> PortNames() override { return m_PortNames; }

    std::vector<std::string> m_OpenedNames;  // every name asked for, in order
    std::vector<std::string> m_PortNames = {"COM1", "COM2", "COM3", "COM4"};

private:
    std::map<std::string, FakeSerialLine*> m_Lines;
    Platform::SerialLines* m_pPrevious;
};
