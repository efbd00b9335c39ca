/*
 * Logs each message before anything reacts to it, then settles the answer from the base handler or
 * the test's table.
 */
#include "tests/support/RecordingObject.h"

#include <algorithm>

RecordingObject::RecordingObject(int32_t type, GStdObject* parent) : GStdObject(type, parent) {}

int32_t RecordingObject::Message(int32_t message, void* data)
{
    // Recorded first, so messages the reaction sends back to this object are listed after the one
    // that caused them.
    m_Received.push_back(GReceivedMessage{message, data});
    if (m_Reaction)
        m_Reaction(message, data);
    int32_t answer = m_bPassToBase ? GStdObject::Message(message, data) : 0;
    // Looked up after the reaction, which can thus still set the answer; a configured 0 counts
    // too.
    const auto configured = m_Answers.find(message);
    if (configured != m_Answers.end())
        answer = configured->second;
    return answer;
}

int RecordingObject::CountOf(int32_t message) const
{
    return static_cast<int>(std::count_if(
        m_Received.begin(), m_Received.end(),
        [message](const GReceivedMessage& received) { return received.m_nMessage == message; }));
}

std::vector<int32_t> RecordingObject::MessageIDs() const
{
    std::vector<int32_t> ids;
    for (const GReceivedMessage& received : m_Received)
        ids.push_back(received.m_nMessage);
    return ids;
}
