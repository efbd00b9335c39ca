// The machine's serial lines for the fuzz targets: every port name opens a new `Line` made on
// the shared far side the target drives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/SerialLines.h"

template <class Line, class Side>
class FuzzSerialLines final : public Platform::SerialLines {
public:
    explicit FuzzSerialLines(Side& side) : m_Side(side) {}
    std::unique_ptr<Platform::SerialLine> Open(const std::string&, int*) override
    {
        return std::make_unique<Line>(m_Side);
    }
    std::vector<std::string> PortNames() override { return {}; }

private:
    Side& m_Side;
};
