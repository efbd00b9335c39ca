// Scripted message boxes for tests. Installs itself while it lives. Each box shown takes the
// next queued answer and is recorded; a box with no answer queued fails the test, and so does
// an answer still queued when the fake goes away.
#pragma once

#include "Platform/MessageBoxes.h"

#include <deque>
#include <string>
#include <vector>

class FakeMessageBoxes final : public Platform::MessageBoxes {
public:
    FakeMessageBoxes();
    ~FakeMessageBoxes() override;

    // Queues the answer of the next box.
    void Expect(Platform::MessageBoxAnswer answer);
    // Drops the answers queued and not asked for, and the boxes shown, for a test that could
    // not know beforehand whether a box would come.
    void Forget()
    {
        m_Answers.clear();
        m_Shown.clear();
    }
    // Answers every box not answered by the queue with OK, for tests that look at the texts
    // shown afterwards rather than expect each box.
    void AnswerAnyWithOK() { m_bAnswerAny = true; }

    Platform::MessageBoxAnswer Show(const Platform::MessageBoxRequest& request) override;
    void Beep() override { ++m_Beeps; }

    const std::vector<Platform::MessageBoxRequest>& Shown() const { return m_Shown; }
    std::vector<std::string> ShownTexts() const;
    int Beeps() const { return m_Beeps; }

private:
    Platform::MessageBoxes* m_Previous;
    std::deque<Platform::MessageBoxAnswer> m_Answers;
    std::vector<Platform::MessageBoxRequest> m_Shown;
    int m_Beeps = 0;
    bool m_bAnswerAny = false;
};
