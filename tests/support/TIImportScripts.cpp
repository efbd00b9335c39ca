/*
 * Scripts the model search for two kinds of calculator: one that answers ready checks, first from
 * machine ID 0 and then from its own, and one that is recognised by its answer to a screen
 * request.
 */
#include "tests/support/TIImportScripts.h"

#include <string>

#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"

using namespace TILinkCommandBytes;

namespace {
// This value stands in the length field of a header without data, and the computer's closing ACK
// must repeat it.
constexpr uint16_t kScreenRequestLength = 0x0B;

void ScriptScreenCheck(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model)
{
    calculator.Expect(TIHeaderBytes(machineID, kSCR, kScreenRequestLength))
        .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kXDP, std::string(768, '\0')))
        .Expect(TIHeaderBytes(machineID, kACK, kScreenRequestLength));
}
}  // namespace

void ScriptTISearch(ScriptedCalculator& calculator, uint8_t model, uint8_t machineID)
{
    calculator.Expect(TIHeaderBytes(0x00, kRDY)).Answer(TIHeaderBytes(model, kACK));
    ScriptReadyCheck(calculator, machineID, model);
}

void ScriptTI82Search(ScriptedCalculator& calculator)
{
    constexpr uint8_t kTI82 = 0x82;
    calculator.Expect(TIHeaderBytes(0x00, kRDY)).Expect(TIHeaderBytes(0x09, kRDY));
    ScriptScreenCheck(calculator, kTI82, kTI82);
    ScriptScreenCheck(calculator, kTI82, kTI82);
}
