// A calculator at the far end of a black link cable, on the far side of a FakeSerialLine. It
// holds its "1" line (seen by the computer on DSR) and its "0" line (seen on CTS); what the
// computer reads is the wired AND of both ends: DSR = DTR and the 1-line, CTS = RTS and the
// 0-line. A state machine, stepped on each status poll (each poll lets one step of virtual
// time pass), sends and receives bytes by the link's handshake: the sender turns off the line
// of its bit, the receiver acknowledges on the other line, both turn them on again. It also
// takes a step whenever the computer changes a line. No thread is needed, and every time limit
// is reached exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class FakeSerialLine;
class VirtualClock;

class SimulatedCalculator {
public:
    enum class Fault {
        None,
        Silent,             // neither sends nor acknowledges: both lines stay on
        BothLinesDown,      // both lines off
        NoAcknowledgement,  // sends, but acknowledges no bit sent to it
        ZeroLineHeldDown,   // its 0-line stays off
    };

    // Plugs itself into the line's modem status; both must outlive the calculator's use.
    SimulatedCalculator(FakeSerialLine& line, VirtualClock& clock, uint32_t stepMs = 1);

    // Bytes the calculator sends when the computer is ready, least significant bit first.
    void Send(const std::vector<uint8_t>& bytes);
    // One poll: a step of the state machine, one step of time, and the status the computer sees.
    int Poll();

    Fault m_Fault = Fault::None;
    std::vector<uint8_t> m_Received;          // whole bytes received
    std::function<void(uint8_t)> m_OnByte;    // told each whole byte received
    std::vector<std::string> m_SentBitLines;  // per bit sent: "DSR" (a 1) or "CTS" (a 0)
    int m_nPolls = 0;

private:
    enum class State {
        Idle,
        Signalling,
        Releasing,
        Acknowledging
    };

    void Step();
    void StepSend(bool dtr, bool rts);
    void StepReceive(bool dtr, bool rts);
    void StartReceiving(bool dtr, bool rts);
    void NoteReceivedBit(bool bit);

    FakeSerialLine& m_Line;
    VirtualClock& m_Clock;
    uint32_t m_nStep;
    bool m_bOneLine = true;
    bool m_bZeroLine = true;
    std::deque<bool> m_SendBits;
    State m_SendState = State::Idle;
    State m_ReceiveState = State::Idle;
    bool m_bReceivingBit = false;
    uint8_t m_nReceiving = 0;
    int m_nReceivedBits = 0;
};
