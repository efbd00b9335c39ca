/*
 * Answers message boxes from a queue filled beforehand and keeps each request for later
 * inspection. Queued answers are used first; once they run out, a box gets OK if that was allowed,
 * else the test fails.
 */
#include "tests/support/FakeMessageBoxes.h"

#include <gtest/gtest.h>

FakeMessageBoxes::FakeMessageBoxes() : m_Previous(Platform::InstallMessageBoxes(this)) {}

FakeMessageBoxes::~FakeMessageBoxes()
{
    // The previous boxes are back in place before leftovers are reported.
    Platform::InstallMessageBoxes(m_Previous);
    if (!m_Answers.empty())
        ADD_FAILURE() << m_Answers.size() << " expected message box(es) never shown";
}

void FakeMessageBoxes::Expect(Platform::MessageBoxAnswer answer) { m_Answers.push_back(answer); }

Platform::MessageBoxAnswer FakeMessageBoxes::Show(const Platform::MessageBoxRequest& request)
{
    m_Shown.push_back(request);
    if (m_Answers.empty() && m_bAnswerAny)
        return Platform::MessageBoxAnswer::OK;
    if (m_Answers.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << request.text << "\"";
        // The failure does not end the test, so the caller gets Cancel and carries on.
        return Platform::MessageBoxAnswer::Cancel;
    }
    const Platform::MessageBoxAnswer answer = m_Answers.front();
    m_Answers.pop_front();
    return answer;
}

std::vector<std::string> FakeMessageBoxes::ShownTexts() const
{
    std::vector<std::string> texts;
    for (const auto& request : m_Shown)
        texts.push_back(request.text);
    return texts;
}
