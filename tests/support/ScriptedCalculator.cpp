/*
 * Plays a two-sided byte script. Each Connect overload wires a transport both ways: what the
 * computer writes comes in through Receive, and answers go out through m_Send. Receive compares
 * bytes with the step at m_nStep, and finishing an expectation releases the answers that follow
 * it. Steps must be queued before the bytes they match arrive, and a script that opens with an
 * answer needs Start after connecting. Failure and TranscriptText report the result.
 */
#include "tests/support/ScriptedCalculator.h"

#include <cstdio>
#include <vector>

#include "tests/support/FakeCable.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/FakeUsbLinkCable.h"
#include "tests/support/SimulatedCalculator.h"
#include "tests/support/VirtualClock.h"

std::string HexText(const std::string& bytes)
{
    std::string text;
    // Unsigned, because a plain char may be signed: 0x82 would then widen to a negative int and
    // print as FFFFFF82, cut to fit the buffer.
    for (unsigned char byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

ScriptedCalculator& ScriptedCalculator::Expect(const std::string& bytes)
{
    m_Steps.push_back({true, bytes});
    return *this;
}

ScriptedCalculator& ScriptedCalculator::Answer(const std::string& bytes)
{
    m_Steps.push_back({false, bytes});
    return *this;
}

void ScriptedCalculator::Start() { SendDueAnswers(); }

void ScriptedCalculator::Receive(const std::string& bytes)
{
    Note(true, bytes);
    // Stops at the first failure, so m_Failure keeps the earliest cause; later bytes still reach
    // the transcript through Note above.
    for (size_t i = 0; i < bytes.size() && m_Failure.empty(); ++i) {
        if (m_nStep >= m_Steps.size() || !m_Steps[m_nStep].m_bExpect) {
            m_Failure = "unexpected byte " + HexText(bytes.substr(i, 1)) + " after the script";
            break;
        }
        const std::string& expected = m_Steps[m_nStep].m_Bytes;
        if (bytes[i] != expected[m_nMatched]) {
            m_Failure = "step " + std::to_string(m_nStep) + ", byte " + std::to_string(m_nMatched) +
                        ": expected " + HexText(expected.substr(m_nMatched, 1)) + ", got " +
                        HexText(bytes.substr(i, 1)) + " (expecting " + HexText(expected) + ")";
            break;
        }
        // m_nMatched survives between calls, so an expectation of four bytes may arrive as one and
        // then three.
        if (++m_nMatched == expected.size()) {
            m_nMatched = 0;
            ++m_nStep;
            SendDueAnswers();
        }
    }
}

void ScriptedCalculator::SendDueAnswers()
{
    while (m_nStep < m_Steps.size() && !m_Steps[m_nStep].m_bExpect) {
        // The step is passed before sending, so bytes written back during m_Send meet the next
        // step; an answer with no connection still counts as played.
        const std::string& answer = m_Steps[m_nStep++].m_Bytes;
        Note(false, answer);
        if (m_Send)
            m_Send(answer);
    }
}

void ScriptedCalculator::Connect(FakeCable& cable)
{
    m_pConnection = &cable;
    m_Send = [&cable](const std::string& bytes) { cable.Queue(bytes); };
    cable.m_Responder = [this](const std::string& bytes) { Receive(bytes); };
    cable.m_OnDestroy = [this, &cable] {
        // An older cable may be destroyed after a newer one connected; only the current one may
        // clear m_Send.
        if (m_pConnection == &cable) {
            m_pConnection = nullptr;
            m_Send = nullptr;
        }
    };
}

void ScriptedCalculator::Connect(FakeSerialLine& line)
{
    m_pConnection = &line;
    m_Send = [&line](const std::string& bytes) { line.Receive(bytes); };
    line.m_OnWrite = [this](const std::string& bytes) { Receive(bytes); };
}

void ScriptedCalculator::Connect(FakeUsbLinkCable& cable)
{
    m_pConnection = &cable;
    m_Send = [&cable](const std::string& bytes) { cable.Receive(bytes); };
    cable.m_OnWrite = [this](const std::string& bytes) { Receive(bytes); };
}

void ScriptedCalculator::Connect(SimulatedCalculator& modemLines)
{
    m_pConnection = &modemLines;
    m_Send = [&modemLines](const std::string& bytes) {
        modemLines.Send(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    };
    modemLines.m_OnByte = [this](uint8_t byte) {
        Receive(std::string(1, static_cast<char>(byte)));
    };
}

// A mismatch takes precedence over leftover steps. Steps count from 0: with three steps and the
// last unplayed, the text says step 2 of 3.
std::string ScriptedCalculator::Failure() const
{
    if (!m_Failure.empty())
        return m_Failure;
    if (m_nStep < m_Steps.size()) {
        return "step " + std::to_string(m_nStep) + " of " + std::to_string(m_Steps.size()) +
               " not played: " + (m_Steps[m_nStep].m_bExpect ? "expecting " : "answering ") +
               HexText(m_Steps[m_nStep].m_Bytes);
    }
    return "";
}

std::string ScriptedCalculator::TranscriptText() const
{
    std::string text;
    for (const Entry& entry : m_Transcript) {
        text += std::to_string(entry.m_nTick) + (entry.m_bFromComputer ? " > " : " < ") +
                HexText(entry.m_Bytes) + "\n";
    }
    return text;
}

void ScriptedCalculator::Note(bool fromComputer, const std::string& bytes)
{
    const uint32_t tick = Now();
    // Joins bytes of one direction and tick, so modem bytes 82 and 6D at tick 5 give the single
    // line "5 > 82 6D".
    if (!m_Transcript.empty() && m_Transcript.back().m_bFromComputer == fromComputer &&
        m_Transcript.back().m_nTick == tick) {
        m_Transcript.back().m_Bytes += bytes;
        return;
    }
    m_Transcript.push_back({fromComputer, bytes, tick});
}

uint32_t ScriptedCalculator::Now() const { return m_pClock != nullptr ? m_pClock->Now() : 0; }
