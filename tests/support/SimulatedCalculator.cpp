/*
 * Plays the far end of a two-line bit handshake through two hooks on the line: a status read runs
 * Poll, a line change runs Step directly. Both move the same state, so a bit can advance between
 * polls without time passing. Step lets a bit under way finish before a new one starts, and an
 * incoming bit goes ahead of queued ones.
 */
#include "tests/support/SimulatedCalculator.h"

#include "Platform/SerialLine.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/VirtualClock.h"

SimulatedCalculator::SimulatedCalculator(FakeSerialLine& line, VirtualClock& clock, uint32_t stepMs)
    : m_Line(line), m_Clock(clock), m_nStep(stepMs)
{
    m_Line.m_ModemStatusSource = [this] { return Poll(); };
    m_Line.m_OnLineChange = [this] { Step(); };
}

void SimulatedCalculator::Send(const std::vector<uint8_t>& bytes)
{
    for (uint8_t byte : bytes) {
        // Bits queue lowest first: 0x05 goes out as 1, 0, 1 and then five zeros.
        for (int i = 0; i < 8; ++i)
            m_SendBits.push_back((byte >> i & 1) != 0);
    }
}

int SimulatedCalculator::Poll()
{
    ++m_nPolls;
    // The step runs before the status is put together, so the value returned already shows the
    // lines it changed.
    Step();
    m_Clock.Advance(m_nStep);
    bool one = m_bOneLine;
    bool zero = m_bZeroLine && m_Fault != Fault::ZeroLineHeldDown;
    if (m_Fault == Fault::BothLinesDown)
        one = zero = false;
    int status = 0;
    status |= m_Line.m_bDTR && one ? Platform::kModemDSR : 0;
    status |= m_Line.m_bRTS && zero ? Platform::kModemCTS : 0;
    return status;
}

void SimulatedCalculator::Step()
{
    if (m_Fault == Fault::Silent || m_Fault == Fault::BothLinesDown)
        return;
    const bool dtr = m_Line.m_bDTR;
    const bool rts = m_Line.m_bRTS;
    if (m_SendState != State::Idle)
        StepSend(dtr, rts);
    else if (m_ReceiveState != State::Idle)
        StepReceive(dtr, rts);
    else if (dtr != rts)
        StartReceiving(dtr, rts);
    else if (dtr && rts && !m_SendBits.empty())
        StepSend(dtr, rts);
}

// Idle -> Signalling (our line of the bit off) -> Releasing (the computer acknowledged on the
// other line; ours on again) -> Idle once the computer's acknowledgement line is on again.
void SimulatedCalculator::StepSend(bool dtr, bool rts)
{
    // The bit stays at the front of the queue through all three states and is popped only at the
    // end, so each step sees the same bit and the queue is never empty here.
    const bool bit = m_SendBits.front();
    const bool acknowledgement = bit ? rts : dtr;
    switch (m_SendState) {
    case State::Idle:
        (bit ? m_bOneLine : m_bZeroLine) = false;
        m_SentBitLines.push_back(bit ? "DSR" : "CTS");
        m_SendState = State::Signalling;
        break;
    case State::Signalling:
        if (!acknowledgement) {
            (bit ? m_bOneLine : m_bZeroLine) = true;
            m_SendState = State::Releasing;
        }
        break;
    default:
        if (acknowledgement) {
            m_SendBits.pop_front();
            m_SendState = State::Idle;
        }
        break;
    }
}

// The computer turned off the line of its bit: acknowledge on our other line.
void SimulatedCalculator::StartReceiving(bool dtr, bool)
{
    if (m_Fault == Fault::NoAcknowledgement)
        return;
    // Step calls this only when exactly one line is off, so DTR alone tells the bit: DTR off is a
    // 1, RTS off a 0.
    m_bReceivingBit = !dtr;
    (m_bReceivingBit ? m_bZeroLine : m_bOneLine) = false;
    m_ReceiveState = State::Acknowledging;
}

// Once the computer's line is on again, ours goes on too and the bit is taken.
void SimulatedCalculator::StepReceive(bool dtr, bool rts)
{
    if (!(m_bReceivingBit ? dtr : rts))
        return;
    (m_bReceivingBit ? m_bZeroLine : m_bOneLine) = true;
    m_ReceiveState = State::Idle;
    NoteReceivedBit(m_bReceivingBit);
}

void SimulatedCalculator::NoteReceivedBit(bool bit)
{
    if (bit)
        m_nReceiving = static_cast<uint8_t>(m_nReceiving | (1 << m_nReceivedBits));
    if (++m_nReceivedBits == 8) {
        // The byte is stored before the callback runs, so the callback already finds it in
        // m_Received.
        m_Received.push_back(m_nReceiving);
        if (m_OnByte)
            m_OnByte(m_nReceiving);
        m_nReceiving = 0;
        m_nReceivedBits = 0;
    }
}
