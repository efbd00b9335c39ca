// A calculator's side of a link conversation for tests, played from a script: "expect these
// bytes" steps, which the computer's bytes must match byte for byte, and "answer these bytes"
// steps, sent as soon as every step before them has been played. It keeps a transcript of what
// went each way with the virtual time. The first differing byte fails the script; so do steps
// left over (Failure tells which). Connected to a fake cable, serial line, USB cable, or the
// modem-line calculator of a black link; it outlives the cables it is connected to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FakeCable;
class FakeSerialLine;
class FakeUsbLinkCable;
class SimulatedCalculator;
class VirtualClock;

class ScriptedCalculator {
public:
    explicit ScriptedCalculator(VirtualClock* clock = nullptr) : m_pClock(clock) {}

    ScriptedCalculator& Expect(const std::string& bytes);
    ScriptedCalculator& Answer(const std::string& bytes);
    // Sends the answers that stand before the first expectation: a calculator that speaks first.
    void Start();

    // The computer's bytes, in order.
    void Receive(const std::string& bytes);

    // Answers go to the newest connection; a fake cable that goes away disconnects itself.
    void Connect(FakeCable& cable);
    void Connect(FakeSerialLine& line);
    void Connect(FakeUsbLinkCable& cable);
    void Connect(SimulatedCalculator& modemLines);

    // Empty when every step was played and every byte matched; else what went wrong.
    std::string Failure() const;

    struct Entry {
        bool m_bFromComputer;
        std::string m_Bytes;
        uint32_t m_nTick;
    };
    std::vector<Entry> m_Transcript;
    // The transcript as lines "tick > hex bytes" (from the computer) or "tick < hex bytes".
    std::string TranscriptText() const;

private:
    struct Step {
        bool m_bExpect;
        std::string m_Bytes;
    };
    void SendDueAnswers();
    void Note(bool fromComputer, const std::string& bytes);
    uint32_t Now() const;

    VirtualClock* m_pClock;
    std::vector<Step> m_Steps;
    size_t m_nStep = 0;
    size_t m_nMatched = 0;  // bytes of the current expectation matched so far
    std::string m_Failure;
    std::function<void(const std::string&)> m_Send;
    const void* m_pConnection = nullptr;
};

// Hexadecimal text of bytes: "82 6D 0B 00".
std::string HexText(const std::string& bytes);
