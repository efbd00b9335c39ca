/*
 * Filters the recorded messages in order of arrival, so a message received twice among the given
 * ones appears twice.
 */
#include "tests/support/MessageRecordingBrain.h"

#include <algorithm>

std::vector<int32_t>
MessageRecordingBrain::ReceivedAmong(const std::vector<int32_t>& messages) const
{
    std::vector<int32_t> found;
    for (int32_t message : m_Received) {
        if (std::find(messages.begin(), messages.end(), message) != messages.end())
            found.push_back(message);
    }
    return found;
}
