/*
 * Counts the calls made on the test's cable, serves reads from the queued input and cuts writes
 * short on request.
 */
#include "tests/support/FakeUsbLinkCable.h"

#include <algorithm>

int FakeUsbLinkCable::Read(void* buffer, int count)
{
    ++m_nCalls;
    return TakeInput(buffer, count);
}

int FakeUsbLinkCable::Write(const void* buffer, int count)
{
    ++m_nCalls;
    m_WriteSizes.push_back(count);
    if (m_bFailWrite)
        return -1;
    // With 10 bytes offered, a limit of 4 takes 4, 0 takes all 10, and -1 is raised to 0 and
    // records nothing.
    int taken = m_nWriteLimit == 0 ? count : std::min(count, std::max(m_nWriteLimit, 0));
    if (taken > 0)
        RecordWrite(buffer, taken);
    return taken;
}

int FakeUsbLinkCable::BytesWaiting()
{
    ++m_nCalls;
    return m_bFailBytesWaiting ? -1 : static_cast<int>(m_Input.size());
}

bool FakeUsbLinkCable::Reset()
{
    ++m_nCalls;
    ++m_nResets;
    m_Input.clear();
    return true;
}
