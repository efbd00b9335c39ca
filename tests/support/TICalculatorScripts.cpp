/*
 * Queues the computer's expected bytes and the calculator's replies for a ready check, directory
 * reads and variable transfers. Each packet the calculator sends is followed by an expected ACK
 * from the computer, which a Z80 transfer joins with CTS to ask for the data. The Z80 directory
 * sends one header packet per variable and ends with EOT, while both 68k reads leave their data
 * packets to ScriptPackets.
 */
#include "tests/support/TICalculatorScripts.h"

#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"

using namespace TILinkCommandBytes;

void ScriptReadyCheck(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model)
{
    calculator.Expect(TIHeaderBytes(machineID, kRDY)).Answer(TIHeaderBytes(model, kACK));
}

void ScriptZ80Directory(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                        const std::vector<std::string>& headers)
{
    // Model 0x86 expects a five-byte request; the other models expect three bytes and eight zero
    // name bytes, 11 in all.
    const std::string request =
        model == 0x86 ? TIBytes({0, 0, 0x15, 0, 0}) : TIBytes({0, 0, 0x19}) + std::string(8, '\0');
    calculator.Expect(TIPacketBytes(machineID, kREQ, request))
        .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kXDP, TIBytes({0x10, 0x27})))
        .Expect(TIHeaderBytes(machineID, kACK));
    // With no headers the loop adds nothing and EOT follows the first ACK directly.
    for (const std::string& header : headers)
        calculator.Answer(TIPacketBytes(model, kVAR, header))
            .Expect(TIHeaderBytes(machineID, kACK));
    calculator.Answer(TIHeaderBytes(model, kEOT)).Expect(TIHeaderBytes(machineID, kACK));
}

void ScriptZ80List(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                   const std::string& header, const std::string& listData)
{
    // The name is bytes 3 to 10 of the header, after two size bytes and the type. The request has
    // zeros in place of those first three, so the header's own size and type are not expected
    // back.
    const std::string request = TIBytes({0, 0, 0}) + header.substr(3, 8);
    calculator.Expect(TIPacketBytes(machineID, kREQ, request))
        .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kVAR, header))
        .Expect(TIHeaderBytes(machineID, kACK) + TIHeaderBytes(machineID, kCTS))
        .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kXDP, listData))
        .Expect(TIHeaderBytes(machineID, kACK));
}

void ScriptZ80Transmitted(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                          const std::string& header, const std::string& listData)
{
    // The calculator speaks first here: its header goes out without any request, and the rest runs
    // as in ScriptZ80List.
    calculator.Answer(TIPacketBytes(model, kVAR, header))
        .Expect(TIHeaderBytes(machineID, kACK) + TIHeaderBytes(machineID, kCTS))
        .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kXDP, listData))
        .Expect(TIHeaderBytes(machineID, kACK));
}

namespace {

// Each packet after the computer's go-ahead, then CNT (more follows) or EOT after the last.
void ScriptPackets(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                   const std::vector<std::string>& packets)
{
    for (size_t i = 0; i < packets.size(); ++i) {
        // Three packets are followed by CNT, CNT and EOT. An empty list scripts nothing at all,
        // not even EOT.
        const bool last = i + 1 == packets.size();
        calculator.Expect(TIHeaderBytes(machineID, kCTS))
            .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kXDP, packets[i]))
            .Expect(TIHeaderBytes(machineID, kACK))
            .Answer(TIHeaderBytes(model, last ? kEOT : kCNT))
            .Expect(TIHeaderBytes(machineID, kACK));
    }
}

}  // namespace

void Script68kDirectory(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                        const std::vector<std::string>& entries)
{
    calculator.Expect(TIPacketBytes(machineID, kREQ, TIBytes({0, 0, 0, 0, 0x19, 0, 0})))
        .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kVAR, std::string(6, '\0')))
        .Expect(TIHeaderBytes(machineID, kACK));
    ScriptPackets(calculator, machineID, model, entries);
}

void Script68kVariable(ScriptedCalculator& calculator, uint8_t machineID, uint8_t model,
                       const std::string& name, const std::vector<std::string>& packets)
{
    // The name goes out at its own length, with that length in the byte before it, unlike the Z80
    // request with its fixed eight bytes.
    const std::string request = TIBytes({0, 0, 0, 0, 4, static_cast<int>(name.size())}) + name;
    calculator.Expect(TIPacketBytes(machineID, kREQ, request))
        .Answer(TIHeaderBytes(model, kACK) + TIPacketBytes(model, kVAR, std::string(6, '\0')))
        .Expect(TIHeaderBytes(machineID, kACK));
    ScriptPackets(calculator, machineID, model, packets);
}
