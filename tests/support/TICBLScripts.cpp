/*
 * Encodes command and answer lists and scripts both halves of an exchange as alternating expected
 * and answered packets. Both lists start with the same four count bytes but format their numbers
 * differently. ScriptCBLExchange queues the command before its answer.
 */
#include "tests/support/TICBLScripts.h"

#include <cstdio>

#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"

using namespace TILinkCommandBytes;

namespace {
constexpr uint8_t kComputer = 0x89;
constexpr uint8_t kUnit = 0x19;

std::string CountBytes(size_t count)
{
    // Low byte first: 300 numbers give 0x2C, 0x01, 0, 0.
    return TIBytes({static_cast<int>(count & 0xFF), static_cast<int>(count >> 8), 0, 0});
}
}  // namespace

std::string CBLAnswerNumber(double value)
{
    char text[32] = {};
    // The blank is part of the format: -0.5 becomes " -5.00000E-01", 13 characters.
    std::snprintf(text, sizeof text, " %+.5E", value);
    return text;
}

std::string CBLCommandNumber(int value)
{
    char text[32] = {};
    // A minus sign uses one of the six places; 12 becomes four blanks and "12.000000", 13
    // characters in all.
    std::snprintf(text, sizeof text, "%6d.000000", value);
    return text;
}

std::string CBLAnswerListBytes(const std::vector<double>& values)
{
    std::string data = CountBytes(values.size());
    for (double value : values)
        data += CBLAnswerNumber(value);
    return data;
}

void ScriptCBLCommand(ScriptedCalculator& unit, const std::vector<int>& command)
{
    std::string list = CountBytes(command.size());
    for (int value : command)
        list += CBLCommandNumber(value);
    // The closing zero byte belongs to the packet's data, so its length counts it: two numbers
    // make 4 + 26 + 1 = 31 bytes.
    list += std::string(1, '\0');
    unit.Expect(TIPacketBytes(kComputer, kVAR, TIBytes({0, 0, 0, 0, 4, 1, 0xFF, 0})))
        .Answer(TIHeaderBytes(kUnit, kACK) + TIHeaderBytes(kUnit, kCTS))
        .Expect(TIHeaderBytes(kComputer, kACK) + TIPacketBytes(kComputer, kXDP, list))
        .Answer(TIHeaderBytes(kUnit, kACK))
        .Expect(TIHeaderBytes(kComputer, kEOT))
        .Answer(TIHeaderBytes(kUnit, kACK));
}

void ScriptCBLAnswerBytes(ScriptedCalculator& unit, const std::string& listData)
{
    // The unit's variable header is the same whatever the list's length, and listData goes out as
    // given, so a caller can also send data that CBLAnswerListBytes would not make.
    unit.Expect(TIPacketBytes(kComputer, kREQ, TIBytes({0, 0, 0, 0, 4, 0})))
        .Answer(TIHeaderBytes(kUnit, kACK) +
                TIPacketBytes(kUnit, kVAR, TIBytes({0x20, 0, 4, 1, 0xFF, 0})))
        .Expect(TIHeaderBytes(kComputer, kACK) + TIHeaderBytes(kComputer, kCTS))
        .Answer(TIHeaderBytes(kUnit, kACK) + TIPacketBytes(kUnit, kXDP, listData))
        .Expect(TIHeaderBytes(kComputer, kACK));
}

void ScriptCBLAnswer(ScriptedCalculator& unit, const std::vector<double>& values)
{
    ScriptCBLAnswerBytes(unit, CBLAnswerListBytes(values));
}

void ScriptCBLExchange(ScriptedCalculator& unit, const std::vector<int>& command,
                       const std::vector<double>& answer)
{
    ScriptCBLCommand(unit, command);
    ScriptCBLAnswer(unit, answer);
}
